/*
 * Tests the SDL drawing of forms: rounded rectangles, bordered shapes, the raised bevel around a
 * form, and text labels that are aligned, clipped, wrapped and read as UTF-8. Each test paints
 * into a Canvas, a memory surface drawn by SDL's software renderer. It then reads pixels back with
 * At and compares colours, or finds the bounding box of changed pixels with Ink. Glyph shapes
 * depend on the font, so label checks use bounds and tolerances rather than exact pixels.
 */
#include "platform/sdl/form_painter.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "platform/file_browser.h"
#include "platform/sdl/font_finder.h"
#include "support/test_game.h"

namespace pellavan {

// This is declared in the pellavan namespace so that argument-dependent lookup finds it when gtest
// prints Colour values in failure messages.
std::ostream& operator<<(std::ostream& out, const Colour& c) {
    return out << "RGB(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
}

namespace {

constexpr Colour kWhite{255, 255, 255};
constexpr Colour kRed{255, 0, 0};
constexpr Colour kBlue{0, 0, 255};
constexpr Colour kBlack{0, 0, 0};

// A plain surface with a software renderer: no video driver needed.
class Canvas {
  public:
    Canvas(int w, int h, Colour background) {
        // XRGB8888 gives 32 bits per pixel, so At can read a row as uint32_t values.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_XRGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        // The canvas is cleared to the background, so untouched pixels compare equal to it.
        SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
        SDL_RenderClear(renderer_);
    }
    ~Canvas() {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    SDL_Renderer* Renderer() const { return renderer_; }
    int Width() const { return surface_->w; }
    int Height() const { return surface_->h; }
    Colour At(int x, int y) {
        // The renderer may batch draw calls. Flushing first makes the surface hold everything
        // drawn so far before a pixel is read.
        SDL_RenderFlush(renderer_);
        // Rows are pitch bytes apart, which can be more than width * 4. The row start is therefore
        // found in bytes before indexing by pixel.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                                            y * surface_->pitch);
        Colour c;
        SDL_GetRGB(row[x], surface_->format, &c.r, &c.g, &c.b);
        return c;
    }

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST(FillRoundedRect, RoundsOnlyTheCornersAndStaysSymmetric) {
    struct Case {
        int radius;
        bool cornerFilled;
    };
    // Radius 0 and 1 leave the corner pixel (5,5) filled, while 10 and 100 cut it away. Radius 100
    // is larger than the 40 x 30 rectangle and must still leave the middles of the edges filled.
    for (const Case c : {Case{0, true}, Case{1, true}, Case{10, false}, Case{100, false}}) {
        SCOPED_TRACE(c.radius);
        Canvas canvas(50, 40, kWhite);
        ASSERT_NE(canvas.Renderer(), nullptr);
        const SDL_Rect rect{5, 5, 40, 30};
        FillRoundedRect(canvas.Renderer(), rect, c.radius, kRed);

        EXPECT_EQ(canvas.At(25, 20), kRed);
        EXPECT_EQ(canvas.At(5, 20), kRed);   // middle of the left edge
        EXPECT_EQ(canvas.At(44, 20), kRed);  // middle of the right edge
        EXPECT_EQ(canvas.At(25, 5), kRed);   // middle of the top edge
        EXPECT_EQ(canvas.At(25, 34), kRed);  // middle of the bottom edge
        EXPECT_EQ(canvas.At(5, 5) == kRed, c.cornerFilled);
        // Nothing outside the rectangle, and the four corners are mirror images of each other.
        for (int y = 0; y < canvas.Height(); ++y) {
            for (int x = 0; x < canvas.Width(); ++x) {
                const bool inside = x >= 5 && x < 45 && y >= 5 && y < 35;
                if (!inside) {
                    ASSERT_EQ(canvas.At(x, y), kWhite) << x << "," << y;
                } else {
                    // The rectangle spans x 5..44 and y 5..34 in a 50 x 40 canvas, so it is
                    // centred. x mirrors to 49 - x and y to 39 - y: for example, 5 pairs with 44
                    // across, and 5 with 34 down.
                    ASSERT_EQ(canvas.At(x, y), canvas.At(49 - x, 39 - y)) << x << "," << y;
                    ASSERT_EQ(canvas.At(x, y), canvas.At(49 - x, y)) << x << "," << y;
                }
            }
        }
    }
}

TEST(FillRoundedRect, CornerFollowsTheCircle) {
    // Radius 10: a pixel is filled when its centre is inside the circle around (10, 10).
    Canvas canvas(30, 30, kWhite);
    FillRoundedRect(canvas.Renderer(), SDL_Rect{0, 0, 30, 30}, 10, kRed);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            // Pixel centres are tested against the circle. For (0,0), dx = dy = -9.5, and 90.25 +
            // 90.25 = 180.5 > 100, so the pixel stays empty. For (3,3), dx = dy = -6.5, and 42.25
            // + 42.25 = 84.5 <= 100, so it is filled.
            const double dx = x + 0.5 - 10, dy = y + 0.5 - 10;
            EXPECT_EQ(canvas.At(x, y) == kRed, dx * dx + dy * dy <= 100) << x << "," << y;
        }
    }
}

TEST(DrawShape, OnePixelBorderAroundTheFill) {
    Canvas canvas(60, 30, kWhite);
    FormShape shape;
    shape.x = 10, shape.y = 5, shape.width = 40, shape.height = 20;
    shape.fill = kBlue, shape.border = kBlack, shape.cornerRadius = 6;
    DrawShape(canvas.Renderer(), shape);
    // The shape covers x 10..49 and y 5..24. Its outermost ring is the border colour and the next
    // pixel in is the fill. The corner (10,5) stays white because radius 6 cuts it away.
    EXPECT_EQ(canvas.At(10, 15), kBlack);
    EXPECT_EQ(canvas.At(11, 15), kBlue);
    EXPECT_EQ(canvas.At(49, 15), kBlack);
    EXPECT_EQ(canvas.At(48, 15), kBlue);
    EXPECT_EQ(canvas.At(30, 5), kBlack);
    EXPECT_EQ(canvas.At(30, 6), kBlue);
    EXPECT_EQ(canvas.At(30, 24), kBlack);
    EXPECT_EQ(canvas.At(10, 5), kWhite);

    // An invisible shape draws nothing, so the red fill must not cover the blue left by the first
    // draw.
    shape.visible = false;
    shape.fill = kRed;
    DrawShape(canvas.Renderer(), shape);
    EXPECT_EQ(canvas.At(30, 15), kBlue);
}

TEST(PaintForm, RaisedBevelHasLightTopLeftAndDarkBottomRight) {
    const Colour green{128, 255, 128};
    Canvas canvas(60, 40, kBlack);
    FormContent content;
    content.width = 60, content.height = 40, content.background = green, content.bevelBorder = true;
    FontCache fonts;
    PaintForm(canvas.Renderer(), content, fonts);

    struct Probe {
        int x, y;
        Colour colour;
    };
    // Going in from each edge come an outer ring, an inner ring and a face ring, then the form's
    // own background from the fourth pixel. Top and left take the light colours, bottom and right
    // the dark ones. At the outer corners, only (0,0) is light; the other three are dark.
    const Probe probes[] = {
        {0, 20, kBevelOuterLight}, {1, 20, kBevelInnerLight},
        {2, 20, kBevelFace},       {3, 20, green},
        {30, 0, kBevelOuterLight}, {30, 1, kBevelInnerLight},
        {59, 20, kBevelOuterDark}, {58, 20, kBevelInnerDark},
        {57, 20, kBevelFace},      {56, 20, green},
        {30, 39, kBevelOuterDark}, {30, 38, kBevelInnerDark},
        {0, 0, kBevelOuterLight},  {59, 0, kBevelOuterDark},
        {0, 39, kBevelOuterDark},  {30, 20, green},
    };
    for (const Probe& p : probes) EXPECT_EQ(canvas.At(p.x, p.y), p.colour) << p.x << "," << p.y;
}

// The bounding box of pixels that differ from `background` within `area` (the whole canvas by default);
// w = 0 when there are none.
SDL_Rect Ink(Canvas& canvas, Colour background, SDL_Rect area = {0, 0, 0, 0}) {
    // A zero width selects the whole canvas. left and top start past the far edge and right and
    // bottom at -1, so right < 0 after the scan means no pixel differed.
    if (area.w == 0) area = SDL_Rect{0, 0, canvas.Width(), canvas.Height()};
    int left = canvas.Width(), top = canvas.Height(), right = -1, bottom = -1;
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            if (canvas.At(x, y) == background) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    // For example, differing pixels at x 3..7 and y 2..4 give {3, 2, 5, 3}.
    return right < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

TEST(PaintForm, LabelsAreAlignedAndClippedToTheirRectangle) {
    const Colour green{128, 255, 128};
    const Colour navy{0, 0, 128};
    struct Case {
        const char* text;
        SDL_Rect box;
        bool centred;
    };
    // A long text in a narrow box tests clipping. "Hi" in a wide centred box must have its ink's
    // middle within 3 px of the box's middle. At x 20, left-aligned, it must start within 6 px of
    // the edge.
    for (const Case& c : {Case{"Loading Game...", {10, 10, 100, 30}, false},
                          Case{"Hi", {0, 5, 300, 60}, true}, Case{"Hi", {20, 5, 280, 60}, false}}) {
        SCOPED_TRACE(c.text);
        Canvas canvas(300, 80, kBlack);
        FormContent content;
        content.width = 300, content.height = 80, content.background = green;
        FormLabel label;
        label.x = c.box.x, label.y = c.box.y, label.width = c.box.w, label.height = c.box.h;
        label.text = c.text, label.pointSize = 36, label.colour = navy, label.centred = c.centred;
        content.labels.push_back(label);
        FontCache fonts;
        PaintForm(canvas.Renderer(), content, fonts);

        const SDL_Rect ink = Ink(canvas, green);
        ASSERT_GT(ink.w, 0);
        // At 36 pt (48 px), "Loading Game..." is taller than its 100 x 30 box. Keeping all ink
        // inside the box shows that the text is cut off rather than spilling over.
        EXPECT_TRUE(ink.x >= c.box.x && ink.y >= c.box.y && ink.x + ink.w <= c.box.x + c.box.w &&
                    ink.y + ink.h <= c.box.y + c.box.h)
            << "ink " << ink.x << "," << ink.y << " " << ink.w << "x" << ink.h;
        if (c.centred) {
            EXPECT_NEAR(ink.x + ink.w / 2.0, c.box.x + c.box.w / 2.0, 3);
        } else {
            EXPECT_LE(ink.x - c.box.x, 6);
        }
        // Text starts at the top of the label, not centred vertically.
        EXPECT_LE(ink.y - c.box.y, 15);
        // The navy of the glyphs is really drawn, not just anti-aliasing.
        bool solid = false;
        for (int y = ink.y; y < ink.y + ink.h && !solid; ++y) {
            for (int x = ink.x; x < ink.x + ink.w && !solid; ++x) solid = canvas.At(x, y) == navy;
        }
        EXPECT_TRUE(solid);
    }
}

TEST(PaintForm, AWrappedLabelBreaksAtItsWidthAndCentresEachLine) {
    const Colour black{0, 0, 0};
    const Colour yellow{255, 255, 192};
    FontCache fonts;
    for (const bool centred : {false, true}) {
        SCOPED_TRACE(centred ? "centred" : "left");
        Canvas canvas(300, 120, kWhite);
        FormContent content;
        content.width = 300, content.height = 120, content.background = black;
        FormLabel label;
        label.x = 20, label.y = 10, label.width = 260, label.height = 100;
        label.text = "Remember, you can always turn it off. Done.", label.pointSize = 14;
        label.colour = yellow, label.centred = centred, label.wrap = true;
        content.labels.push_back(label);
        PaintForm(canvas.Renderer(), content, fonts);

        const SDL_Point size = LabelTextSize(label, fonts);
        ASSERT_GT(size.y, 0);
        // Half the measured text height is taken as one line's height. The first band then covers
        // the first line and the second band the rest, and each band's ink is measured on its own.
        const int lineHeight = size.y / 2;
        ASSERT_EQ(size.y, 2 * lineHeight + size.y % 2) << "two lines";
        const SDL_Rect first = Ink(canvas, black, {0, label.y, 300, lineHeight});
        const SDL_Rect second = Ink(canvas, black, {0, label.y + lineHeight, 300, size.y - lineHeight});
        ASSERT_GT(first.w, 0);
        ASSERT_GT(second.w, 0);
        EXPECT_LE(first.x + first.w, label.x + label.width) << "nothing beyond the label's width";
        // The last line holds only the words left over, so its ink must be more than 60 px
        // narrower than the first line's.
        EXPECT_LT(second.w, first.w - 60) << "the shorter last line";
        if (centred) {
            EXPECT_NEAR(first.x + first.w / 2.0, label.x + label.width / 2.0, 4);
            EXPECT_NEAR(second.x + second.w / 2.0, label.x + label.width / 2.0, 4);
        } else {
            EXPECT_LE(second.x - label.x, 4);
        }
    }
}

// The columns of a text surface that hold any ink.
int InkWidth(SDL_Surface* text) {
    // Blended text keeps the glyphs in the alpha channel, so any pixel with non-zero alpha counts
    // as ink. The width runs from the leftmost to the rightmost inked column.
    int left = text->w, right = -1;
    for (int y = 0; y < text->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(text->pixels) + y * text->pitch);
        for (int x = 0; x < text->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(row[x], text->format, &r, &g, &b, &a);
            if (a == 0) continue;
            left = std::min(left, x), right = std::max(right, x);
        }
    }
    return right - left + 1;
}

// The desktop names files in UTF-8: the open-file window draws "Äiti.jpg" with its five letters, not as
// the Latin-1 reading of its bytes ("Ã„iti.jpg").
TEST(PaintForm, TheOpenFileWindowDrawsUtf8NamesAsTheirOwnLetters) {
    const std::string name = "\xC3\x84iti.jpg";
    testing::TempFolder folder;
    folder.Write(name, "");
    // The browser lists the folder's one file as a label whose text is the name's bytes unchanged;
    // the loop finds that row.
    const FileBrowser browser("Personalize", {{"All", "*.jpg"}}, folder.Path());
    const FormContent content = browser.Content();
    const FormLabel* row = nullptr;
    for (const FormLabel& label : content.labels)
        if (label.text == name) row = &label;
    ASSERT_NE(row, nullptr);
    Canvas canvas(content.width, content.height, kBlack);
    FontCache fonts;
    PaintForm(canvas.Renderer(), content, fonts);

    TTF_Font* font = fonts.Get(row->fontFamily, row->pointSize, row->bold);
    ASSERT_NE(font, nullptr);
    // The same bytes are rendered twice: once read as UTF-8, and once by TTF_RenderText, which
    // reads each byte as a Latin-1 letter. The two widths must differ by more than 4 px for the
    // comparison below to tell the readings apart.
    SDL_Surface* utf8 = TTF_RenderUTF8_Blended(font, name.c_str(), SDL_Color{0, 0, 128, 255});
    SDL_Surface* latin1 = TTF_RenderText_Blended(font, name.c_str(), SDL_Color{0, 0, 128, 255});
    ASSERT_TRUE(utf8 && latin1);
    const int wanted = InkWidth(utf8), misread = InkWidth(latin1);
    SDL_FreeSurface(utf8);
    SDL_FreeSurface(latin1);
    ASSERT_GT(misread, wanted + 4) << "the two readings differ";
    // Within the row's rectangle, white is the background. The painted ink must be as wide as the
    // UTF-8 reading, within 1 px.
    const SDL_Rect ink = Ink(canvas, kWhite, {row->x, row->y, row->width, row->height});
    EXPECT_NEAR(ink.w, wanted, 1);
}

}  // namespace
}  // namespace pellavan
