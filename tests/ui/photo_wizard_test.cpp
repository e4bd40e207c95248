#include <gtest/gtest.h>

#include <cmath>

#include "media/graphics/photo_fixtures.h"
#include "shell/game_context.h"
#include "ui/wizard/doctor_composite.h"
#include "ui/wizard/face_cutout.h"
#include "ui/wizard/photo_outline.h"
#include "ui/wizard/stage_canvas.h"
#include "ui/wizard/wizard_windows.h"
#include "ui/wizard_support.h"

namespace pellavan {
namespace {

using testing::WizardGame;

constexpr uint32_t kKey = kWizardKeyColour;

// Undo takes back one point, except that at one or two points it clears the outline; each segment joins
// its point to the one before, the first one to itself.
TEST(PhotoOutline, UndoCountsAsTheWizardDoes) {
    const int left[] = {0, 0, 0, 2, 3};  // points left after one undo, for 0 to 4 points
    for (int count = 0; count < 5; ++count) {
        PhotoOutline outline;
        for (int i = 0; i < count; ++i)
            outline.AddPoint(static_cast<int16_t>(10 * i), static_cast<int16_t>(i));
        outline.Undo();
        EXPECT_EQ(outline.Count(), left[count]) << count;
        EXPECT_EQ(outline.m_nNextPoint, left[count] + 1) << count;
        EXPECT_EQ(outline.Lines().size(), static_cast<size_t>(left[count])) << count;
    }
    PhotoOutline outline;
    outline.AddPoint(5, 6);
    outline.AddPoint(7, 8);
    const PolygonLine first = outline.Lines()[0], second = outline.Lines()[1];
    EXPECT_EQ((std::vector<int>{first.m_nTrueX1, first.m_nTrueY1, first.m_nTrueX2, first.m_nTrueY2}),
              (std::vector<int>{5, 6, 5, 6}));
    EXPECT_EQ((std::vector<int>{second.m_nTrueX1, second.m_nTrueY1, second.m_nTrueX2, second.m_nTrueY2}),
              (std::vector<int>{7, 8, 5, 6}));
}

// Only a press on the photo itself adds a point: not the header, not beside or below a small photo, not a
// scroll bar. A scrolled photo takes its points where its pixels now show.
TEST(PhotoWizard, AClickOutsideThePhotoAddsNoPoint) {
    WizardGame w;
    w.WritePhoto("small.bmp", 40, 30, [](int x, int y) { return static_cast<uint32_t>(x << 8 | y); });
    w.OutlineStage(w.Disk("small.bmp"));
    PartitionPictureStage& stage = w.wizard.PartitionPicture();
    EXPECT_FALSE(stage.Click(300, 126));  // header
    EXPECT_FALSE(w.ClickPhoto(40, 5));    // right of the photo
    EXPECT_FALSE(w.ClickPhoto(5, 30));    // below it
    EXPECT_FALSE(stage.HorizontalBar().enabled || stage.VerticalBar().enabled);
    EXPECT_EQ(w.Field(stage, "points"), "0");
    EXPECT_TRUE(w.ClickPhoto(39, 29));
    EXPECT_EQ(stage.Outline().Points().back().x, 39);

    w.WritePhoto("large.bmp", 1000, 800, [](int, int) { return 0x102030u; });
    w.OutlineStage(w.Disk("large.bmp"));
    EXPECT_EQ(stage.HorizontalBar().maximum, 11);  // nearest((1000 + 17 - 795) / 20)
    EXPECT_EQ(stage.VerticalBar().maximum, 16);    // nearest((800 + 131 + 17 - 620) / 20)
    stage.Scroll(1, 2);
    EXPECT_EQ(w.Field(stage, "scroll"), "20,40");
    EXPECT_TRUE(stage.Click(100, 620 - 4 - 5));  // on the horizontal bar: it scrolls instead
    EXPECT_EQ(w.Field(stage, "scroll"), "40,40");
    EXPECT_EQ(w.Field(stage, "points"), "0");
    ASSERT_TRUE(stage.Click(10, 140));
    EXPECT_EQ(stage.Outline().Points().back().x, 50);
    EXPECT_EQ(stage.Outline().Points().back().y, 49);
    EXPECT_EQ(stage.LinesOnScreen().back().x1, 10);  // the segment shows where the click was
    EXPECT_EQ(stage.LinesOnScreen().back().y1, 140);
}

// Stage 2's window over a 1000 x 800 photo, driven by the mouse events a real window gets. Its bars: the
// horizontal one at y 599 to 615 from x 4, 770 long; the vertical one at x 774 to 790 from y 131, 468 long;
// 17-pixel arrows at their ends and a 17-pixel thumb centred on its value's place on the track between.
struct PartitionWindow {
    WizardGame w;
    WizardWindows windows{w.game.context, [] {}};
    DialogForm* form = nullptr;
    PartitionPictureStage& stage = windows.Wizard().PartitionPicture();

    PartitionWindow() {
        w.WritePhoto("large.bmp", 1000, 800, [](int, int) { return 0x102030u; });
        windows.Open();
        windows.Wizard().SelectPicture().Press("browse", w.Disk("large.bmp"));
        windows.Wizard().SelectPicture().Press("next", "");
        windows.Update();
        form = w.game.context.Forms.Find("frmPartitionPicture");
    }
    std::string Scroll() { return w.Field(stage, "scroll"); }
    // What the window shows now.
    const FormContent& Shown() { return form->Window().Content(); }
};

// A thumb held with the mouse follows the pointer along its bar, wherever the pointer goes, to the bar's
// ends and no further, until the button is let go; no outline point is added on the way.
TEST(PhotoWizard, DraggingAScrollBarsThumbScrollsThePhotoToWhereItIsDropped) {
    PartitionWindow p;
    ASSERT_TRUE(p.form && p.form->Visible());
    ASSERT_EQ(p.stage.HorizontalBar().maximum, 11);
    ASSERT_EQ(p.stage.VerticalBar().maximum, 16);
    const int thumbX = 4 + 17, thumbY = 131 + 17;  // the thumbs' middles at value 0
    struct Step {
        const char* what;
        int x, y;
        const char* scroll;
    };
    // The horizontal track is 736 pixels for 11 steps, the vertical one 434 for 16.
    const Step horizontal[] = {{"a third of the way", thumbX + 268 + 3, 603, "80,0"},
                               {"far right of the window", 2000, 603, "220,0"},
                               {"far left, above the bar", -300, 200, "0,0"},
                               {"back, below the bar", thumbX + 268 + 3, 900, "80,0"}};
    p.form->MouseDown(thumbX + 3, 607);
    EXPECT_EQ(p.Scroll(), "0,0") << "a press on the thumb alone moves nothing";
    for (const Step& step : horizontal) {
        p.form->MouseMove(step.x, step.y);
        EXPECT_EQ(p.Scroll(), step.scroll) << step.what;
    }
    p.form->MouseUp(thumbX + 271, 900);
    p.form->MouseMove(600, 607);
    EXPECT_EQ(p.Scroll(), "80,0") << "let go, the thumb stays";

    p.form->MouseDown(780, thumbY - 8);  // the vertical thumb's first pixel
    p.form->MouseMove(780, thumbY - 8 + 217);
    EXPECT_EQ(p.Scroll(), "80,160");
    p.form->MouseUp(780, thumbY - 8 + 217);
    EXPECT_EQ(p.Scroll(), "80,160");
    EXPECT_EQ(p.w.Field(p.stage, "points"), "0");
    EXPECT_EQ(p.stage.PhotoLeft(), -80);
    EXPECT_EQ(p.stage.PhotoTop(), 131 - 160);
    bool thumbDrawn = false;
    for (const FormShape& shape : p.Shown().shapes)
        if (shape.name == "vscrollthumb") thumbDrawn = shape.y == thumbY + 434 * 8 / 16 - 8;
    EXPECT_TRUE(thumbDrawn) << "the window shows the thumb where it was dropped";
}

// The window is the stage's size, each scroll bar a track with a button at either end as wide as the bar,
// and hiding the window hides the stage.
TEST(PhotoWizard, EachScrollBarHasAButtonAtEitherEndOfItsTrack) {
    PartitionWindow p;
    EXPECT_EQ(p.Shown().width, 795);
    EXPECT_EQ(p.Shown().height, 620);
    auto shape = [&](const std::string& name) {
        for (const FormShape& each : p.Shown().shapes)
            if (each.name == name) return each;
        ADD_FAILURE() << "no " << name;
        return FormShape{};
    };
    for (const std::string bar : {"hscroll", "vscroll"}) {
        SCOPED_TRACE(bar);
        const FormShape track = shape(bar), back = shape(bar + "back"), forward = shape(bar + "forward");
        for (const FormShape& button : {back, forward}) {
            EXPECT_EQ(button.width, 17);
            EXPECT_EQ(button.height, 17);
        }
        EXPECT_EQ(back.x, track.x);
        EXPECT_EQ(back.y, track.y);
        EXPECT_EQ(forward.x + forward.width, track.x + track.width);
        EXPECT_EQ(forward.y + forward.height, track.y + track.height);
    }
    p.form->Hide();  // its stage goes with it, so the next update does not show it again
    EXPECT_FALSE(p.stage.Visible());
    EXPECT_FALSE(p.form->Visible());
}

// A click on a thumb, pressed and let go at one point as a script's uiclick is, still steps one towards
// the side of its middle it was on; so does one whose pointer only strayed across the bar.
TEST(PhotoWizard, AThumbClickedWithoutMovingStepsAsBefore) {
    PartitionWindow p;
    struct Click {
        int x, y, strayX;
        const char* scroll;
    };
    const Click clicks[] = {{780, 150, 780, "0,20"},  // the lower half of the thumb at value 0
                            {780, 150 + 27, 790, "0,40"},
                            {780, 148 + 54 - 3, 776, "0,20"},  // the upper half
                            {22, 607, 22, "20,20"}};
    for (const Click& click : clicks) {
        p.form->MouseDown(click.x, click.y);
        p.form->MouseMove(click.strayX, click.y);
        p.form->MouseUp(click.strayX, click.y);
        EXPECT_EQ(p.Scroll(), click.scroll) << click.x << "," << click.y;
    }
}

// The wheel scrolls three steps a notch: a vertical wheel up and down, a horizontal one (or the vertical
// one with shift, which the platform turns sideways) across, each within its bar's range.
TEST(PhotoWizard, TheWheelScrollsThePhotoThreeStepsANotch) {
    PartitionWindow p;
    struct Turn {
        int right, down;
        const char* scroll;
    };
    const Turn turns[] = {{0, 1, "0,60"},      {0, -1, "0,0"},     {0, -1, "0,0"},         {2, 0, "120,0"},
                          {0, 100, "120,320"}, {-1, -1, "60,260"}, {1000000, 0, "220,260"}};
    for (const Turn& turn : turns) {
        p.form->Wheel(turn.right, turn.down);
        EXPECT_EQ(p.Scroll(), turn.scroll) << turn.right << "," << turn.down;
    }
    EXPECT_EQ(p.stage.PhotoLeft(), -220);

    p.w.WritePhoto("small.bmp", 40, 30, [](int, int) { return 0x336699u; });
    p.windows.Wizard().PartitionPicture().LoadImage(p.w.Disk("small.bmp"));
    p.form->Wheel(3, 3);
    EXPECT_EQ(p.Scroll(), "0,0") << "a photo that fits does not scroll";
}

// "next" needs an outline around an area: two points, or three on one line, beep and stay.
TEST(PhotoWizard, NextWithoutAnAreaBeepsAndStays) {
    WizardGame w;
    w.WritePhoto("photo.bmp", 40, 30, [](int, int) { return 0x336699u; });
    w.OutlineStage(w.Disk("photo.bmp"));
    w.ClickPhoto(1, 1);
    w.ClickPhoto(20, 1);
    w.wizard.PartitionPicture().Press("next", "");
    w.ClickPhoto(30, 1);
    w.wizard.PartitionPicture().Press("next", "");
    EXPECT_EQ(w.game.TakeOutput(), "beep\nbeep\n");
    EXPECT_TRUE(w.wizard.PartitionPicture().Visible());
    EXPECT_FALSE(w.game.folder.Exists("Info/GlobalReferences/images/person/face.bmp"));
}

// The winding rule fills the middle of a five-pointed star, which crosses itself there.
TEST(FaceCutout, TheWindingRuleFillsWhereTheOutlineCrossesItself) {
    const std::vector<OutlinePoint> star = {{25, 5}, {37, 41}, {6, 19}, {44, 19}, {13, 41}};
    Frame photo(50, 50, 0x123456);
    const auto face = CutOutFace(photo, star);
    ASSERT_TRUE(face);
    EXPECT_EQ(face->width, 38);
    EXPECT_EQ(face->At(25 - 6, 25 - 5), 0x123456u);  // the centre, wound twice
    EXPECT_EQ(face->At(0, 0), kKey);
}

// An outline fills its inside whichever way round it goes, and not the gap between the arms of a U.
TEST(FaceCutout, AnOutlineFillsItsInsideEitherWayRoundButNotItsGaps) {
    struct Case {
        std::vector<OutlinePoint> outline;
        std::vector<std::pair<int, int>> inside, outside;
    };
    const std::vector<OutlinePoint> square = {{2, 2}, {12, 2}, {12, 12}, {2, 12}};
    const std::vector<OutlinePoint> u = {{0, 0}, {3, 0}, {3, 7}, {6, 7}, {6, 0}, {9, 0}, {9, 10}, {0, 10}};
    const Case cases[] = {
        {square, {{0, 0}, {5, 5}, {9, 9}}, {}},
        {{square.rbegin(), square.rend()}, {{0, 0}, {5, 5}, {9, 9}}, {}},
        {u, {{1, 2}, {7, 2}, {4, 8}}, {{4, 2}, {4, 6}}},
        {{u.rbegin(), u.rend()}, {{1, 2}, {7, 2}, {4, 8}}, {{4, 2}, {4, 6}}},
    };
    const Frame photo(20, 20, 0x123456);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outline[1].x);
        const auto face = CutOutFace(photo, c.outline);
        ASSERT_TRUE(face);
        for (const auto& [x, y] : c.inside) EXPECT_EQ(face->At(x, y), 0x123456u) << x << "," << y;
        for (const auto& [x, y] : c.outside) EXPECT_EQ(face->At(x, y), kKey) << x << "," << y;
    }
}

// An outline segment is drawn pen-wide over every pixel from its first point to its last, in either
// direction, and only as much of it as lies on the canvas.
TEST(StageCanvas, APenLineCoversEachStepFromEndToEnd) {
    struct Case {
        int x1, y1, x2, y2, pen;
        std::vector<std::pair<int, int>> drawn;  // the pixels the pen's corner passes
    };
    const Case cases[] = {
        {1, 1, 5, 1, 1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}},
        {3, 3, 0, 0, 1, {{3, 3}, {2, 2}, {1, 1}, {0, 0}}},
        {-2, -2, 1, 1, 1, {{0, 0}, {1, 1}}},
        {4, 2, 4, 3, 2, {{4, 2}, {4, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x1) + "," + std::to_string(c.y1));
        Frame canvas(8, 8, 0xFFFFFF);
        DrawPenLine(canvas, c.x1, c.y1, c.x2, c.y2, 0, c.pen);
        Frame expected(8, 8, 0xFFFFFF);
        for (const auto& [x, y] : c.drawn)
            for (int dy = 0; dy < c.pen; ++dy)
                for (int dx = 0; dx < c.pen; ++dx) expected.pixels[(y + dy) * 8 + x + dx] = 0;
        EXPECT_EQ(canvas.pixels, expected.pixels);
    }
}

// A face outline 64 wide and 8 high fills the whole square: columns are taken every second one, rows
// repeat and blend, and the last row is the outline's last.
TEST(FaceCutout, AFaceMuchWiderThanTallIsSqueezedIntoTheSquare) {
    Frame photo(80, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 80; ++x)
            photo.pixels[y * 80 + x] = static_cast<uint32_t>(x << 16 | (y * 10) << 8);
    const auto cut = CutOutFace(photo, {{8, 4}, {72, 4}, {72, 12}, {8, 12}});
    ASSERT_TRUE(cut);
    ASSERT_EQ(cut->width, 64);
    ASSERT_EQ(cut->height, 8);
    const Frame face = ResizeFace(*cut);
    ASSERT_EQ(face.width, 32);
    ASSERT_EQ(face.height, 32);
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(face.At(i, 0), photo.At(8 + 2 * i, 4)) << i;
        EXPECT_EQ(face.At(i, 31), photo.At(8 + 2 * i, 11)) << i;
        EXPECT_EQ(face.At(i, 2), static_cast<uint32_t>((8 + 2 * i) << 16 | 45 << 8))
            << i;  // halfway, 40 to 50
    }
}

// Each step of the scaling rounds to the nearest integer, halves to the even one: a 4 x 4 picture whose red
// runs 0, 5, 2, 9 across and green the same down is sampled every eighth of a pixel, and the last column
// and row blend with themselves.
TEST(FaceCutout, ScalingRoundsEachBlendToTheNearestHalvesToEven) {
    const int values[] = {0, 5, 2, 9};
    Frame cut(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            cut.pixels[y * 4 + x] = static_cast<uint32_t>(values[x] << 16 | values[y] << 8);
    struct Sample {
        int at;     // a column (or row) of the face
        int value;  // its red (or green)
    };
    const Sample samples[] = {
        {0, 0},   // the first pixel itself
        {2, 1},   // 0 + 5 / 4 = 1.25
        {4, 2},   // 2.5, down to even
        {6, 4},   // 3.75
        {12, 4},  // 5 - 3 / 2 = 3.5, up to even
        {20, 6},  // 5.5
        {28, 9},  // the last pixel blends with itself
    };
    const Frame face = ResizeFace(cut);
    for (const Sample& across : samples) {
        for (const Sample& down : samples) {
            EXPECT_EQ(face.At(across.at, down.at),
                      static_cast<uint32_t>(across.value << 16 | down.value << 8))
                << across.at << "," << down.at;
        }
    }
}

// The whole wizard with a small photo and suit: "face.bmp" is the triangle of the photo inside the outline
// on the transparent colour, "doctor.bmp" the suit with the face moved by the arrows, both 24-bit bitmaps
// checked pixel by pixel; "done" turns the photo on and goes back to the prompt.
TEST(PhotoWizard, WritesTheFaceAndTheDoctorPixelByPixel) {
    WizardGame w;
    auto photoColour = [](int x, int y) {
        return static_cast<uint32_t>((x * 6) << 16 | (y * 6) << 8 | 0x40);
    };
    auto suitColour = [](int x, int y) { return static_cast<uint32_t>(0x10 << 16 | x << 8 | y); };
    w.WritePhoto("photo.bmp", 40, 40, photoColour);
    w.WritePhoto("Info/GlobalReferences/images/person/doctorsuit.bmp", 70, 100, suitColour);
    w.OutlineStage(w.Disk("photo.bmp"));
    w.ClickPhoto(4, 4);
    w.ClickPhoto(36, 4);
    w.ClickPhoto(4, 36);
    ASSERT_TRUE(w.wizard.PartitionPicture().Press("next", ""));
    EditDoctorStage& edit = w.wizard.EditDoctor();
    ASSERT_TRUE(edit.Visible());
    EXPECT_FALSE(w.wizard.PartitionPicture().Visible());

    const Frame face =
        testing::ReadBitmap24(w.game.folder.Read("Info/GlobalReferences/images/person/face.bmp"));
    ASSERT_EQ(face.width, 32);
    ASSERT_EQ(face.height, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(face.At(x, y), x + y <= 30 ? photoColour(x + 4, y + 4) : kKey) << x << "," << y;

    for (int i = 0; i < 3; ++i) edit.Press("right", "");
    for (int i = 0; i < 2; ++i) edit.Press("up", "");
    EXPECT_EQ(w.Field(edit, "face"), "3,-2");
    ASSERT_TRUE(edit.Press("next", ""));
    EXPECT_TRUE(w.wizard.Done().Visible());
    const Frame doctor =
        testing::ReadBitmap24(w.game.folder.Read("Info/GlobalReferences/images/person/doctor.bmp"));
    ASSERT_EQ(doctor.width, 64);
    ASSERT_EQ(doctor.height, 128);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 64; ++x) {
            const int fx = x - 19, fy = y + 2;
            uint32_t expected = y >= 32 ? suitColour(x, y - 32) : kKey;
            if (fx >= 0 && fy >= 0 && fx < 32 && fy < 32 && fx + fy <= 30)
                expected = photoColour(fx + 4, fy + 4);
            ASSERT_EQ(doctor.At(x, y), expected) << x << "," << y;
        }
    }

    EXPECT_FALSE(w.game.context.PersonalizeOn);
    ASSERT_TRUE(w.wizard.Done().Press("done", ""));
    EXPECT_TRUE(w.game.context.PersonalizeOn);
    EXPECT_FALSE(w.wizard.Done().Visible());
    EXPECT_EQ(w.promptShown, std::vector<bool>{false});
    EXPECT_EQ(w.game.TakeOutput(), "");
}

// Pressed up 32 times the face leaves the picture, and "doctor.bmp" holds the suit alone.
TEST(PhotoWizard, AFaceMovedOffThePictureLeavesOnlyTheSuit) {
    WizardGame w;
    w.WritePhoto("photo.bmp", 20, 20, [](int, int) { return 0xAA0000u; });
    w.WritePhoto("Info/GlobalReferences/images/person/doctorsuit.bmp", 64, 96,
                 [](int, int) { return 0x0000AAu; });
    w.OutlineStage(w.Disk("photo.bmp"));
    for (auto [x, y] : {std::pair{2, 2}, {18, 2}, {18, 18}, {2, 18}}) w.ClickPhoto(x, y);
    ASSERT_TRUE(w.wizard.PartitionPicture().Press("next", ""));
    for (int i = 0; i < 32; ++i) w.wizard.EditDoctor().Press("up", "");
    ASSERT_TRUE(w.wizard.EditDoctor().Press("next", ""));
    const Frame doctor =
        testing::ReadBitmap24(w.game.folder.Read("Info/GlobalReferences/images/person/doctor.bmp"));
    ASSERT_EQ(doctor.pixels.size(), 64u * 128u);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_EQ(doctor.At(x, y), y < 32 ? kKey : 0x0000AAu) << x << "," << y;
}

// Without the suit the stage says so and shows the face alone; the wizard goes on.
TEST(PhotoWizard, AMissingSuitGivesAMessageAndTheFaceAlone) {
    WizardGame w;
    w.WritePhoto("photo.bmp", 20, 20, [](int, int) { return 0xAA0000u; });
    w.OutlineStage(w.Disk("photo.bmp"));
    for (auto [x, y] : {std::pair{0, 0}, {16, 0}, {16, 16}, {0, 16}}) w.ClickPhoto(x, y);
    ASSERT_TRUE(w.wizard.PartitionPicture().Press("next", ""));
    const std::string output = w.game.TakeOutput();
    EXPECT_NE(output.find("messagebox: Pellavan | The doctor's suit "), std::string::npos) << output;
    EXPECT_NE(output.find("doctorsuit.bmp cannot be opened."), std::string::npos) << output;
    const Frame& composite = w.wizard.EditDoctor().Composite();
    EXPECT_EQ(composite.At(16, 0), 0xAA0000u);
    EXPECT_EQ(composite.At(47, 31), 0xAA0000u);
    EXPECT_EQ(composite.At(10, 60), kKey);
    EXPECT_TRUE(w.wizard.EditDoctor().Press("next", ""));
}

// The open-file dialog answers later: a click on browse opens it over its own stage and returns at once;
// the photo is taken when the answer comes, and a dialog that could not be shown is told.
TEST(PhotoWizard, BrowseTakesTheDialogsAnswerWhenItComes) {
    WizardGame w;
    w.WritePhoto("good.bmp", 30, 20, [](int, int) { return 0x00FF00u; });
    std::vector<std::string> owners;
    std::vector<std::function<void(const FileChoice&)>> answer;
    w.wizard.hooks.chooseFile = [&](Form& stage, const std::string& title,
                                    const std::vector<FileFilter>& filters,
                                    std::function<void(const FileChoice&)> done) {
        owners.push_back(stage.Name());
        EXPECT_EQ(title, "Personalize Pellavan");
        EXPECT_EQ(filters.size(), 4u);
        answer.push_back(std::move(done));
    };
    SelectPictureStage& select = w.wizard.SelectPicture();
    w.wizard.Open();
    ASSERT_TRUE(select.Click(190, 110));
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(owners[0], "frmSelectPicture");
    EXPECT_EQ(w.Field(select, "photo"), "-");
    answer[0]({w.Disk("good.bmp"), ""});
    EXPECT_EQ(w.Field(select, "photo"), w.Disk("good.bmp"));
    ASSERT_TRUE(select.Preview());

    ASSERT_TRUE(select.Click(190, 110));
    ASSERT_EQ(answer.size(), 2u);
    answer[1]({std::nullopt, "no file chooser could be shown"});
    EXPECT_EQ(w.game.TakeOutput(),
              "messagebox: Pellavan | The photo cannot be chosen: no file chooser could be shown.\n");
    EXPECT_EQ(w.Field(select, "photo"), w.Disk("good.bmp"));
}

// A photo that cannot be read is refused with a message naming it; the photo chosen before stays, and the
// wizard goes on with it.
TEST(PhotoWizard, UnreadablePhotosAreRefusedWithAClearMessage) {
    WizardGame w;
    const std::string jpeg = testing::MakeJpeg(16, 16, [](int, int) { return 0x808080u; });
    w.game.folder.Write("cut.jpg", jpeg.substr(0, jpeg.size() / 2));
    w.game.folder.Write("letter.jpg", "Dear grandma,\nhere is the photo.\n");
    w.game.folder.Write("huge.png", testing::PngHeader(20000, 20000) + testing::PngEnd());
    w.WritePhoto("good.bmp", 30, 20, [](int, int) { return 0x00FF00u; });
    SelectPictureStage& select = w.wizard.SelectPicture();
    w.wizard.Open();
    struct Case {
        std::string file, reason;
    };
    const Case cases[] = {{"cut.jpg", "is cut short"},
                          {"letter.jpg", "is not a JPEG, bitmap, GIF or PNG picture"},
                          {"huge.png", "is 20000 x 20000 pixels, too large"}};
    for (const Case& c : cases) {
        select.Press("browse", w.Disk(c.file));
        const std::string output = w.game.TakeOutput();
        EXPECT_EQ(output.rfind("messagebox: Pellavan | The photo " + w.Disk(c.file) + " " + c.reason, 0), 0u)
            << output;
        EXPECT_EQ(w.Field(select, "photo"), "-");
    }
    select.Press("browse", w.Disk("good.bmp"));
    select.Press("browse", w.Disk("cut.jpg"));
    select.Press("browse", "");  // cancelled
    EXPECT_EQ(w.Field(select, "photo"), w.Disk("good.bmp"));
    ASSERT_TRUE(select.Preview());
    EXPECT_EQ(select.Preview()->At(80, 60), 0x00FF00u);
    select.Press("next", "");
    ASSERT_TRUE(w.wizard.PartitionPicture().Photo());
    EXPECT_EQ(w.wizard.PartitionPicture().Photo()->width, 30);
}

}  // namespace
}  // namespace pellavan
