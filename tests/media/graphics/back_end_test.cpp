#include <gtest/gtest.h>

#include "media/graphics/bitmap_fixtures.h"
#include "media/graphics/device/direct3d_back_end.h"
#include "media/graphics/device/graphics_devices.h"
#include "media/graphics/device/surface_back_ends.h"
#include "media/graphics/graphics_backend.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

using testing::kBlue;
using testing::kGreen;
using testing::kGrey;
using testing::kRed;
using testing::Probe;
using testing::WriteBitmap;
using testing::WriteSolidBitmap;

using Game = testing::BackEndGame;
using testing::kAllKinds;

// Picture pixel (x, y) is RGB(x, y, 7): every position has its own colour, none of them grey.
uint32_t Gradient(int x, int y) {
    return (static_cast<uint32_t>(x) << 16) | (static_cast<uint32_t>(y) << 8) | 7u;
}

TEST(GraphicsBackEnds, TransparentPixelsAreLeftOutExceptByGdi) {
    Game g;
    WriteSolidBitmap(g.Path("background.bmp"), 40, 40, kBlue);
    // Red on the left, the transparent grey on the right.
    WriteBitmap(g.Path("sprite.bmp"), 20, 10, [](int x, int) { return x < 10 ? kRed : kGrey; });
    for (BackEndKind kind : kAllKinds) {
        auto backEnd = g.SetUp(kind);
        auto background = backEnd->LoadPicture(g.Path("background.bmp"));
        auto sprite = backEnd->LoadPicture(g.Path("sprite.bmp"));
        ASSERT_TRUE(background && sprite) << BackEndName(kind);
        ASSERT_TRUE(backEnd->BeginFrame());
        backEnd->DrawFrameRect(*background, 0, 0, 40, 40, 0, 0);
        backEnd->DrawFrameRect(*sprite, 0, 0, 20, 10, 5, 5);
        backEnd->EndFrame();
        const Frame& shown = g.game.system.LastFrame();
        EXPECT_EQ(shown.At(8, 8), kRed) << BackEndName(kind);
        EXPECT_EQ(shown.At(20, 8), kind == BackEndKind::Gdi ? kGrey : kBlue) << BackEndName(kind);
        EXPECT_EQ(shown.At(30, 8), kBlue) << BackEndName(kind);
    }
}

TEST(GraphicsBackEnds, FramesPartlyOffTheScreenShowTheMatchingPartOfThePicture) {
    struct Case {
        const char* edge;
        int x, y;
        // Two screen points and the picture points they must show, then a point that stays black.
        int sx1, sy1, px1, py1, sx2, sy2, px2, py2, blankX, blankY;
    };
    const Case cases[] = {
        {"left", -40, 100, 0, 100, 40, 0, 59, 149, 99, 49, 60, 120},
        {"top", 300, -20, 300, 0, 0, 20, 399, 29, 99, 49, 300, 30},
        {"right", 750, 100, 750, 100, 0, 0, 799, 149, 49, 49, 749, 120},
        {"bottom", 300, 580, 300, 580, 0, 0, 399, 599, 99, 19, 300, 579},
    };
    Game g;
    WriteBitmap(g.Path("gradient.bmp"), 100, 50, Gradient);
    for (BackEndKind kind : kAllKinds) {
        for (const Case& c : cases) {
            auto backEnd = g.SetUp(kind);  // a fresh, black back buffer
            auto picture = backEnd->LoadPicture(g.Path("gradient.bmp"));
            ASSERT_TRUE(picture);
            backEnd->BeginFrame();
            backEnd->DrawFrameRect(*picture, 0, 0, 100, 50, c.x, c.y);
            const std::string what = std::string(BackEndName(kind)) + " " + c.edge;
            EXPECT_EQ(Probe(*backEnd, c.sx1, c.sy1), Gradient(c.px1, c.py1)) << what;
            EXPECT_EQ(Probe(*backEnd, c.sx2, c.sy2), Gradient(c.px2, c.py2)) << what;
            EXPECT_EQ(Probe(*backEnd, c.blankX, c.blankY), 0u) << what;
        }
    }
}

TEST(GraphicsBackEnds, EveryTexelOfAFrameLandsOnItsOwnPixel) {
    // An odd sheet width makes texture coordinates that floats cannot hold exactly. Each frame of the
    // strip goes on a row of its own, with an empty row between.
    Game g;
    WriteBitmap(g.Path("strip.bmp"), 37, 3, Gradient);
    struct Draw {
        int tx, w, y;
    };
    std::vector<Draw> draws;
    for (int tx = 0; tx < 37; ++tx) {
        for (int w : {1, 4, 37 - tx}) {
            if (tx + w <= 37) draws.push_back({tx, w, 4 * static_cast<int>(draws.size())});
        }
    }
    ASSERT_LE(draws.back().y + 4, kScreenHeight);
    for (BackEndKind kind : kAllKinds) {
        auto backEnd = g.SetUp(kind);
        auto strip = backEnd->LoadPicture(g.Path("strip.bmp"));
        ASSERT_TRUE(strip);
        backEnd->BeginFrame();
        for (const Draw& d : draws) backEnd->DrawFrameRect(*strip, d.tx, 0, d.w, 3, 100, d.y);
        Frame frame;
        backEnd->CopyFrame(frame);
        for (const Draw& d : draws) {
            const std::string what =
                std::string(BackEndName(kind)) + " tx=" + std::to_string(d.tx) + " w=" + std::to_string(d.w);
            for (int i = 0; i < d.w; ++i)
                ASSERT_EQ(frame.At(100 + i, d.y + 1), Gradient(d.tx + i, 1)) << what;
            ASSERT_EQ(frame.At(100 + d.w, d.y + 1), 0u) << what;
            ASSERT_EQ(frame.At(100, d.y + 3), 0u) << what;
        }
    }
}

TEST(GraphicsBackEnds, DrawsOnlyTheFrameRectangleOfASpriteSheet) {
    Game g;
    // Two rows of three 10 x 10 frames: row 0 red, green, blue; row 1 the same with a grey border.
    WriteBitmap(g.Path("sheet.bmp"), 30, 20, [](int x, int y) {
        const uint32_t colours[] = {kRed, kGreen, kBlue};
        if (y >= 10 && (x % 10 == 0 || x % 10 == 9 || y == 10 || y == 19)) return kGrey;
        return colours[x / 10];
    });
    for (BackEndKind kind : kAllKinds) {
        auto backEnd = g.SetUp(kind);
        auto sheet = backEnd->LoadPicture(g.Path("sheet.bmp"));
        ASSERT_TRUE(sheet);
        backEnd->BeginFrame();
        backEnd->DrawFrameRect(*sheet, 10, 10, 10, 10, 200, 300);  // the green frame of row 1
        const char* name = BackEndName(kind);
        EXPECT_EQ(Probe(*backEnd, 205, 305), kGreen) << name;
        EXPECT_EQ(Probe(*backEnd, 201, 301), kGreen) << name;
        EXPECT_EQ(Probe(*backEnd, 200, 305), kind == BackEndKind::Gdi ? kGrey : 0u)
            << name << ": the frame's border";
        EXPECT_EQ(Probe(*backEnd, 199, 305), 0u) << name << ": left of the frame";
        EXPECT_EQ(Probe(*backEnd, 210, 305), 0u) << name << ": the next frame of the sheet";
        EXPECT_EQ(Probe(*backEnd, 205, 310), 0u) << name << ": below the frame";
    }
}

// Direct3D blits frames that land texel for texel; one whose source reaches past its picture stretches the
// picture over the quad, drawn as geometry between the blits before and after it.
TEST(GraphicsBackEnds, Direct3DStretchesAFrameReachingPastItsPictureInItsPlaceAmongTheBlits) {
    Game g;
    WriteSolidBitmap(g.Path("background.bmp"), 40, 40, kBlue);
    WriteBitmap(g.Path("strip.bmp"), 4, 2, Gradient);
    WriteSolidBitmap(g.Path("line.bmp"), 10, 1, kRed);
    auto backEnd = g.SetUp(BackEndKind::Direct3D);
    auto background = backEnd->LoadPicture(g.Path("background.bmp"));
    auto strip = backEnd->LoadPicture(g.Path("strip.bmp"));
    auto line = backEnd->LoadPicture(g.Path("line.bmp"));
    ASSERT_TRUE(background && strip && line);
    for (bool stretched : {true, true, false}) {
        backEnd->BeginFrame();
        backEnd->DrawFrameRect(*background, 0, 0, 40, 40, 0, 0);
        if (stretched) backEnd->DrawFrameRect(*strip, 0, 0, 8, 2, 10, 10);  // twice the picture's width
        backEnd->DrawFrameRect(*line, 0, 0, 10, 1, 16, 10);
        backEnd->EndFrame();
        const Frame& shown = g.game.system.LastFrame();
        EXPECT_EQ(shown.At(10, 11), stretched ? Gradient(0, 1) : kBlue);
        EXPECT_EQ(shown.At(17, 11), stretched ? Gradient(3, 1) : kBlue) << "the last texel, stretched";
        EXPECT_EQ(shown.At(17, 10), kRed) << "the blit after the quad";
        EXPECT_EQ(shown.At(9, 10), kBlue) << "the blit before the quad";
        EXPECT_EQ(shown.At(18, 11), kBlue);
        EXPECT_EQ(shown.At(45, 10), 0u);
    }
}

// A Direct3D frame starts black: where its first picture is transparent, the last frame does not show.
TEST(GraphicsBackEnds, Direct3DFramesStartBlackUnderATransparentFirstPicture) {
    Game g;
    WriteSolidBitmap(g.Path("ground.bmp"), kScreenWidth, kScreenHeight, kBlue);
    WriteBitmap(g.Path("holed.bmp"), kScreenWidth, kScreenHeight,
                [](int x, int y) { return x >= 200 && x < 300 && y >= 200 && y < 300 ? kGrey : kGreen; });
    WriteSolidBitmap(g.Path("red.bmp"), 10, 10, kRed);
    auto backEnd = g.SetUp(BackEndKind::Direct3D);
    auto ground = backEnd->LoadPicture(g.Path("ground.bmp"));
    auto holed = backEnd->LoadPicture(g.Path("holed.bmp"));
    auto red = backEnd->LoadPicture(g.Path("red.bmp"));
    ASSERT_TRUE(ground && holed && red);
    for (const Picture* first : {ground.get(), holed.get(), ground.get(), holed.get()}) {
        backEnd->BeginFrame();
        backEnd->DrawFrameRect(*first, 0, 0, kScreenWidth, kScreenHeight, 0, 0);
        backEnd->DrawFrameRect(*red, 0, 0, 10, 10, 250, 250);
        backEnd->EndFrame();
        const Frame& shown = g.game.system.LastFrame();
        const bool isHoled = first == holed.get();
        EXPECT_EQ(shown.At(210, 210), isHoled ? 0u : kBlue);
        EXPECT_EQ(shown.At(100, 100), isHoled ? kGreen : kBlue);
        EXPECT_EQ(shown.At(255, 255), kRed);
    }
}

TEST(GraphicsBackEnds, SixteenBitDirectDrawKeysTheConvertedTransparentColour) {
    Game g;
    // Grey, a near grey that is the same colour at 16 bits, and red.
    WriteBitmap(g.Path("sprite.bmp"), 30, 10, [](int x, int) {
        return x < 10 ? kGrey : x < 20 ? 0xC9CACB : kRed;
    });
    WriteSolidBitmap(g.Path("background.bmp"), 40, 20, kBlue);
    for (std::vector<int> display : {std::vector<int>{32, 16}, std::vector<int>{16}}) {
        // A full-screen 32-bit setting on a display that refuses 32 bits also comes up at 16.
        g.game.context.ColourDepth = display.size() == 1 ? 32 : 16;
        DirectDrawBackEnd backEnd(g.game.context, display);
        ASSERT_TRUE(backEnd.SetUpGraphics());
        EXPECT_EQ(backEnd.TransparentColour(), 0xCE59u);
        EXPECT_EQ(SDL_BITSPERPIXEL(backEnd.BackBuffer()->format->format), 16u);
        auto background = backEnd.LoadPicture(g.Path("background.bmp"));
        auto sprite = backEnd.LoadPicture(g.Path("sprite.bmp"));
        ASSERT_TRUE(background && sprite);
        backEnd.DrawFrameRect(*background, 0, 0, 40, 20, 0, 0);
        backEnd.DrawFrameRect(*sprite, 0, 0, 30, 10, 0, 0);
        EXPECT_EQ(Probe(backEnd, 5, 5), kBlue);
        EXPECT_EQ(Probe(backEnd, 15, 5), kBlue) << "the near grey is transparent at 16 bits";
        EXPECT_EQ(Probe(backEnd, 25, 5), kRed);
    }
}

TEST(GraphicsBackEnds, PointSpritesAddTheirColoursAroundEachPoint) {
    Game g;
    // A white particle on black: black is the transparent colour of particle textures.
    WriteBitmap(g.Path("spark.bmp"), 8, 8, [](int x, int y) { return x == 0 || y == 0 ? 0u : 0xFFFFFFu; });
    Direct3DBackEnd backEnd(g.game.context);
    ASSERT_TRUE(backEnd.SetUpGraphics());
    auto spark = backEnd.LoadParticleTexture(g.Path("spark.bmp"));
    ASSERT_TRUE(spark);
    backEnd.BeginFrame();
    TransformedVertex red, green;
    red.x = green.x = 400;
    red.y = green.y = 300;
    red.diffuse = 0xFFFF0000;
    green.diffuse = 0xFF00FF00;
    backEnd.DrawPointSprites(spark.get(), std::span(&red, 1), PointSpriteStyle{});
    backEnd.DrawPointSprites(spark.get(), std::span(&green, 1), PointSpriteStyle{});
    EXPECT_EQ(Probe(backEnd, 401, 301), 0xFFFF00u) << "red and green add up";
    EXPECT_EQ(Probe(backEnd, 412, 300), 0u) << "outside the 10-pixel square";

    TransformedVertex faint = red;
    faint.x = 200;
    faint.diffuse = 0x80FF0000;  // half opaque
    backEnd.DrawPointSprites(spark.get(), std::span(&faint, 1), PointSpriteStyle{});
    const uint32_t half = Probe(backEnd, 201, 301);
    EXPECT_GT(half >> 16, 0x70u);
    EXPECT_LT(half >> 16, 0x90u);
}

TEST(GraphicsBackEnds, ColouredStripsBlendAndLinesDrawInTheirFirstVertexColour) {
    Game g;
    Direct3DBackEnd backEnd(g.game.context);
    ASSERT_TRUE(backEnd.SetUpGraphics());
    backEnd.BeginFrame();
    auto vertex = [](float x, float y, uint32_t colour) {
        TransformedVertex v;
        v.x = x;
        v.y = y;
        v.diffuse = colour;
        return v;
    };
    // A translucent blue rectangle as a two-triangle strip over black.
    const TransformedVertex area[] = {vertex(100, 150, 0x800000FF), vertex(100, 100, 0x800000FF),
                                      vertex(200, 150, 0x800000FF), vertex(200, 100, 0x800000FF)};
    backEnd.DrawColouredPrimitives(PrimitiveKind::TriangleStrip, area);
    const uint32_t inside = Probe(backEnd, 150, 125);
    EXPECT_EQ(inside >> 8, 0u);
    EXPECT_GT(inside & 0xFF, 0x70u);
    EXPECT_LT(inside & 0xFF, 0x90u);
    EXPECT_EQ(Probe(backEnd, 210, 125), 0u);

    const TransformedVertex lines[] = {vertex(300, 100, 0xFFFF0000), vertex(300, 200, 0xFF00FF00),
                                       vertex(350, 100, 0xFF00FF00), vertex(350, 200, 0xFFFF0000)};
    backEnd.DrawColouredPrimitives(PrimitiveKind::LineList, lines);
    EXPECT_EQ(Probe(backEnd, 300, 190), kRed);
    EXPECT_EQ(Probe(backEnd, 350, 110), kGreen);
    EXPECT_EQ(Probe(backEnd, 325, 150), 0u);
}

TEST(GraphicsBackEnds, PicturesOutliveTheirBackEndAndForeignPicturesDrawNothing) {
    Game g;
    WriteSolidBitmap(g.Path("red.bmp"), 10, 10, kRed);
    for (BackEndKind kind : kAllKinds) {
        auto backEnd = g.SetUp(kind);
        auto other = g.SetUp(kind);
        auto picture = backEnd->LoadPicture(g.Path("red.bmp"));
        ASSERT_TRUE(picture);
        other->BeginFrame();
        other->DrawFrameRect(*picture, 0, 0, 10, 10, 0, 0);
        EXPECT_EQ(Probe(*other, 5, 5), 0u) << BackEndName(kind);
        backEnd->ReleaseGraphics();
        backEnd->DrawFrameRect(*picture, 0, 0, 10, 10, 0, 0);  // released: does nothing
        EXPECT_FALSE(backEnd->BeginFrame()) << BackEndName(kind);
        backEnd.reset();
        EXPECT_EQ(picture->Width(), 10) << "the picture is still whole";
        EXPECT_EQ(picture->KeepsHitMask(), kind != BackEndKind::DirectDraw) << BackEndName(kind);
    }
}

TEST(GraphicsBackEnds, PicturesKeepAHitMaskOnlyWhereTheirBackEndReadsPixels) {
    Game g;
    WriteSolidBitmap(g.Path("red.bmp"), 12, 10, kRed);
    for (BackEndKind kind : kAllKinds) {
        auto backEnd = g.SetUp(kind);
        auto picture = backEnd->LoadPicture(g.Path("red.bmp"));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->Width(), 12);
        EXPECT_EQ(picture->Height(), 10);
        const bool kept = kind != BackEndKind::DirectDraw;
        EXPECT_EQ(picture->KeepsHitMask(), kept) << BackEndName(kind);
        EXPECT_FALSE(picture->SeeThroughAt(3, 3)) << BackEndName(kind);
        // The colours are read from the file again where the back-end reads pixels.
        const Frame colours = backEnd->ReadPictureColours(*picture);
        EXPECT_EQ(colours.pixels.size(), kept ? 120u : 0u) << BackEndName(kind);
        if (kept) {
            EXPECT_EQ(colours.At(3, 3), kRed) << BackEndName(kind);
        }
        // A reload keeps to the same rule.
        EXPECT_EQ(backEnd->LoadPicture(g.Path("red.bmp"), picture)->KeepsHitMask(), kept);
    }
}

// Objects loading one file share its picture, so many of them blit from one surface; a file that gives
// other pixels gets a picture of its own, and a picture refilled from a file (which Direct3D never does)
// is shared no more.
TEST(GraphicsBackEnds, LoadsOfOneFileShareAPictureUntilTheFileGivesOtherPixels) {
    Game g;
    for (BackEndKind kind : kAllKinds) {
        SCOPED_TRACE(BackEndName(kind));
        auto backEnd = g.SetUp(kind);
        const std::string path = g.Path("a.bmp");
        auto shows = [&](const Picture& picture) {
            backEnd->BeginFrame();
            backEnd->DrawFrameRect(picture, 0, 0, 8, 8, 0, 0);
            backEnd->EndFrame();
            return Probe(*backEnd, 1, 1);
        };
        WriteSolidBitmap(path, 8, 8, kRed);
        auto red = backEnd->LoadPicture(path);
        EXPECT_EQ(backEnd->LoadPicture(path), red);
        WriteSolidBitmap(path, 8, 8, kBlue);
        auto blue = backEnd->LoadPicture(path);
        EXPECT_NE(blue, red);
        EXPECT_EQ(shows(*blue), kBlue);
        EXPECT_EQ(shows(*red), kRed);
        if (kind == BackEndKind::Direct3D) continue;
        // Refilled with red, the blue picture must not pass for blue when the file is blue again.
        WriteSolidBitmap(path, 8, 8, kRed);
        EXPECT_EQ(backEnd->LoadPicture(path, blue), blue);
        EXPECT_EQ(shows(*blue), kRed);
        WriteSolidBitmap(path, 8, 8, kBlue);
        EXPECT_EQ(shows(*backEnd->LoadPicture(path)), kBlue);
    }
}

TEST(GraphicsBackEnds, TheLastFrameShownOutlivesFramesBegunLaterAndItsBackEnd) {
    Game g;
    WriteSolidBitmap(g.Path("red.bmp"), kScreenWidth, kScreenHeight, kRed);
    for (BackEndKind kind : kAllKinds) {
        for (bool release : {false, true}) {
            auto backEnd = g.SetUp(kind);
            auto picture = backEnd->LoadPicture(g.Path("red.bmp"));
            ASSERT_TRUE(picture && backEnd->BeginFrame());
            backEnd->DrawFrameRect(*picture, 0, 0, kScreenWidth, kScreenHeight, 0, 0);
            backEnd->EndFrame();
            backEnd->BeginFrame();  // begun, never drawn nor ended
            const std::string what = std::string(BackEndName(kind)) + (release ? " released" : " destroyed");
            if (release) backEnd->ReleaseGraphics();
            backEnd.reset();
            EXPECT_EQ(g.game.system.LastFrame().At(400, 300), kRed) << what;
        }
    }
}

// The last frame is copied out only where frames changed since it was copied last; it must still equal
// the frame drawn, however many frames came between two copies and however they were drawn: sprites
// moving, a frame drawn over as it comes, the graphics set up again. DirectDraw at 32 and 16 bits (where
// the copy converts), GDI, and Direct3D (which always copies whole).
TEST(GraphicsBackEnds, TheLastFrameCopiedWhereFramesChangedEqualsTheFrameDrawn) {
    Game g;
    WriteBitmap(g.Path("ground.bmp"), kScreenWidth, kScreenHeight, Gradient);
    WriteBitmap(g.Path("disc.bmp"), 40, 40,
                [](int x, int y) { return (x - 20) * (x - 20) + (y - 20) * (y - 20) < 300 ? kRed : kGrey; });
    const Frame overlay(30, 20, kGreen);
    struct Setting {
        BackEndKind kind;
        int depth;
    };
    const Setting settings[] = {{BackEndKind::DirectDraw, 32},
                                {BackEndKind::DirectDraw, 16},
                                {BackEndKind::Gdi, 32},
                                {BackEndKind::Direct3D, 32}};
    for (const Setting& setting : settings) {
        std::unique_ptr<GraphicsBackEnd> backEnd;
        if (setting.depth == 16) {
            g.game.context.ColourDepth = 32;
            auto sixteen = std::make_unique<DirectDrawBackEnd>(g.game.context, std::vector<int>{16});
            ASSERT_TRUE(sixteen->SetUpGraphics());
            ASSERT_EQ(SDL_BITSPERPIXEL(sixteen->BackBuffer()->format->format), 16u);
            backEnd = std::move(sixteen);
        } else {
            backEnd = g.SetUp(setting.kind);
        }
        std::shared_ptr<Picture> ground, disc;
        auto load = [&] {
            ground = backEnd->LoadPicture(g.Path("ground.bmp"));
            disc = backEnd->LoadPicture(g.Path("disc.bmp"));
            ASSERT_TRUE(ground && disc);
        };
        load();
        for (int i = 0; i < 24; ++i) {
            if (i == 16) {
                backEnd->ReleaseGraphics();
                ASSERT_TRUE(backEnd->SetUpGraphics());
                load();
            }
            backEnd->BeginFrame();
            backEnd->DrawFrameRect(*ground, 0, 0, kScreenWidth, kScreenHeight, 0, 0);
            // Two discs: one moving across the tiles, one still, then gone for a frame.
            backEnd->DrawFrameRect(*disc, 0, 0, 40, 40, 13 * i - 20, 7 * i);
            if (i % 5 != 3) backEnd->DrawFrameRect(*disc, 0, 0, 40, 40, 500, 300);
            if (i == 9) backEnd->DrawOverlay(overlay, 200 + i, 100);
            backEnd->EndFrame();
            // Copied after one frame, after two, after three...
            if (i % 4 == 1 || i % 7 == 0) {
                const std::string what = std::string(BackEndName(setting.kind)) + " at " +
                                         std::to_string(setting.depth) + " bits, frame " + std::to_string(i);
                Frame drawn;
                backEnd->CopyFrame(drawn);
                ASSERT_EQ(g.game.system.LastFrame().pixels, drawn.pixels) << what;
            }
        }
    }
}

}  // namespace
}  // namespace pellavan
