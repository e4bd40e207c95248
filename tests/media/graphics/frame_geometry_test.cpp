/*
 * Tests the helpers that place an object's frame on the screen, clip its copy to the screen, build
 * the textured quad that draws it, and turn a colour reference into a back-buffer pixel. The
 * expected values all assume an 800 x 600 screen, since blits ending at 800 or 600 are kept whole.
 * Each test runs a table of cases and tags every failure with the case that caused it.
 */
#include "media/graphics/frame_geometry.h"

#include <gtest/gtest.h>

namespace pellavan {
namespace {

// A screen position of -1 keeps the object's offset. Any other negative one is subtracted from it,
// so 100 and -20 give 120, and -30 and -2 give -28. Zero and positive positions are used as they
// are.
TEST(GraphicsFrameGeometry, PlacesFramesAtTheObjectOffsetOrAbsolute) {
    struct Case {
        int object, screen, expected;
    };
    for (const Case& c : {Case{100, -1, 100}, Case{100, -20, 120}, Case{100, 20, 20}, Case{250, 20, 20},
                          Case{100, 0, 0}, Case{-30, -2, -28}}) {
        EXPECT_EQ(FrameScreenPosition(c.object, c.screen), c.expected) << c.object << " " << c.screen;
    }
}

// Whatever is cut off the left or top moves the source start by the same amount. For example, a
// frame at x -40 loses 40 columns, so its source x goes from 10 to 50, it lands at 0 and is 60
// wide.
TEST(GraphicsFrameGeometry, ClipsTheBlitToTheScreenAndMovesTheSourceAlong) {
    struct Case {
        const char* what;
        int tx, ty, w, h, x, y;
        std::optional<BlitRects> expected;
    };
    const Case cases[] = {
        {"inside", 10, 20, 100, 50, 300, 200, BlitRects{10, 20, 300, 200, 100, 50}},
        {"exactly at the top-left corner", 10, 20, 100, 50, 0, 0, BlitRects{10, 20, 0, 0, 100, 50}},
        {"ending exactly at the right and bottom", 10, 20, 100, 50, 700, 550,
         BlitRects{10, 20, 700, 550, 100, 50}},
        {"half off the left", 10, 20, 100, 50, -40, 200, BlitRects{50, 20, 0, 200, 60, 50}},
        {"half off the top", 10, 20, 100, 50, 300, -30, BlitRects{10, 50, 300, 0, 100, 20}},
        {"half off the right", 10, 20, 100, 50, 760, 200, BlitRects{10, 20, 760, 200, 40, 50}},
        {"half off the bottom", 10, 20, 100, 50, 300, 590, BlitRects{10, 20, 300, 590, 100, 10}},
        {"off the top-left corner", 0, 0, 100, 50, -90, -45, BlitRects{90, 45, 0, 0, 10, 5}},
        {"wholly off the left", 0, 0, 100, 50, -100, 0, std::nullopt},
        {"wholly off the right", 0, 0, 100, 50, 800, 0, std::nullopt},
        {"negative size", 0, 0, -5, 50, 10, 10, std::nullopt},
        {"32-bit size that would wrap", 0, 0, 2147483647, 10, 10, 10, BlitRects{0, 0, 10, 10, 790, 10}},
    };
    for (const Case& c : cases) {
        // Case "32-bit size that would wrap" is 2147483647 wide at x 10, so adding the two would
        // overflow an int; clipping must still give 790 columns.
        const auto got = ClipFrameRect(c.tx, c.ty, c.w, c.h, c.x, c.y);
        // ASSERT stops the case when the presence differs, so a missing expected value is never
        // dereferenced below.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.what;
        if (!got) continue;
        EXPECT_EQ(got->srcX, c.expected->srcX) << c.what;
        EXPECT_EQ(got->srcY, c.expected->srcY) << c.what;
        EXPECT_EQ(got->dstX, c.expected->dstX) << c.what;
        EXPECT_EQ(got->dstY, c.expected->dstY) << c.what;
        EXPECT_EQ(got->width, c.expected->width) << c.what;
        EXPECT_EQ(got->height, c.expected->height) << c.what;
    }
}

// Texture coordinates are source pixels over the picture's size. For example, the frame's left at
// 20 in a 200-wide picture gives u 0.1, and its right at 120 gives 0.6.
TEST(GraphicsFrameGeometry, QuadCornersAndTextureCoordinatesFollowTheClippedFrame) {
    // Picture 200 x 100; the frame is its 100 x 50 rectangle at (20, 10).
    struct Case {
        const char* what;
        int x, y;
        float left, top, right, bottom;      // corner positions
        float uLeft, vTop, uRight, vBottom;  // texture coordinates
    };
    const Case cases[] = {
        {"inside", 300, 200, 300.5f, 200.5f, 400.5f, 250.5f, 0.1f, 0.1f, 0.6f, 0.6f},
        {"half off the left", -40, 200, 0.5f, 200.5f, 60.5f, 250.5f, 0.3f, 0.1f, 0.6f, 0.6f},
        {"half off the top", 300, -30, 300.5f, 0.5f, 400.5f, 20.5f, 0.1f, 0.4f, 0.6f, 0.6f},
        {"half off the right", 760, 200, 760.5f, 200.5f, 800.0f, 250.5f, 0.1f, 0.1f, 0.3f, 0.6f},
        {"half off the bottom", 300, 580, 300.5f, 580.5f, 400.5f, 600.0f, 0.1f, 0.1f, 0.6f, 0.3f},
    };
    for (const Case& c : cases) {
        const auto quad = BuildFrameQuad(20, 10, 100, 50, c.x, c.y, 200, 100);
        ASSERT_TRUE(quad) << c.what;
        const auto& v = *quad;
        // (left, bottom), (left, top), (right, bottom), (right, top)
        EXPECT_FLOAT_EQ(v[0].x, c.left) << c.what;
        EXPECT_FLOAT_EQ(v[1].y, c.top) << c.what;
        EXPECT_FLOAT_EQ(v[3].x, c.right) << c.what;
        EXPECT_FLOAT_EQ(v[0].y, c.bottom) << c.what;
        EXPECT_FLOAT_EQ(v[1].tu, c.uLeft) << c.what;
        EXPECT_FLOAT_EQ(v[1].tv, c.vTop) << c.what;
        EXPECT_FLOAT_EQ(v[2].tu, c.uRight) << c.what;
        EXPECT_FLOAT_EQ(v[2].tv, c.vBottom) << c.what;
        EXPECT_EQ(v[0].x, v[1].x);
        EXPECT_EQ(v[2].x, v[3].x);
        EXPECT_EQ(v[0].y, v[2].y);
        EXPECT_EQ(v[1].y, v[3].y);
        for (const TransformedVertex& corner : v) {
            EXPECT_EQ(corner.diffuse, 0xFFFFFFFFu);
            EXPECT_EQ(corner.z, 0.0f);
            EXPECT_EQ(corner.rhw, 1.0f);
        }
    }
    // A picture 0 wide would put zero under the texture-coordinate division, so no quad is built.
    EXPECT_FALSE(BuildFrameQuad(0, 0, 10, 10, 0, 0, 0, 100)) << "a picture without pixels has no quad";
    EXPECT_FALSE(BuildFrameQuad(20, 0, -10, 10, 50, 0, 200, 100)) << "nor has a frame of negative width";
}

TEST(GraphicsFrameGeometry, ConvertsTheTransparentColourToTheBackBufferFormat) {
    struct Case {
        const char* format;
        uint32_t r, g, b;
        uint32_t colourRef;
        uint32_t expected;
    };
    for (const Case& c : {
             Case{"5-6-5 grey", 0xF800, 0x07E0, 0x001F, 0xC8C8C8, 0xCE59},
             Case{"8-8-8 grey", 0xFF0000, 0x00FF00, 0x0000FF, 0xC8C8C8, 0xC8C8C8},
             Case{"5-5-5 grey", 0x7C00, 0x03E0, 0x001F, 0xC8C8C8, 0x6739},
             Case{"5-6-5 red (a reference reads BBGGRR)", 0xF800, 0x07E0, 0x001F, 0x0000FF, 0xF800},
             Case{"8-8-8 blue", 0xFF0000, 0x00FF00, 0x0000FF, 0xFF0000, 0x0000FF},
             Case{"10-10-10 white widens", 0x3FF00000, 0x000FFC00, 0x000003FF, 0xFFFFFF, 0x3FCFF3FC},
         }) {
        // Each channel keeps the top bits of the reference's byte. For example, grey 0xC8 becomes
        // 25 in five bits and 50 in six, giving 0xCE59 in 5-6-5. Widening to ten bits shifts
        // without filling, so 0xFF becomes 0x3FC.
        EXPECT_EQ(ChannelTable::FromMasks(c.r, c.g, c.b).Convert(c.colourRef), c.expected) << c.format;
    }
}

}  // namespace
}  // namespace pellavan
