/*
 * Checks ShrunkFrame's box averaging: each target pixel gets, colour by colour, the mean of the
 * source pixels it covers, for an even halving, an uneven three-to-two, an unchanged size, and an
 * empty source that yields an empty frame.
 */
#include "app/tour/shrunk_frame.h"

#include <gtest/gtest.h>

#include <vector>

namespace pellavan {
namespace {

// Repeats one row `height` times, so a case can be written as a single row of colours.
Frame Row(const std::vector<uint32_t>& pixels, int height = 1) {
    Frame frame(static_cast<int>(pixels.size()), height);
    for (int y = 0; y < height; ++y)
        for (size_t x = 0; x < pixels.size(); ++x) frame.pixels[y * pixels.size() + x] = pixels[x];
    return frame;
}

// Each pixel of the smaller frame averages, colour by colour, exactly the source pixels it covers.
TEST(ShrunkFrame, AveragesTheSourcePixelsEachPixelCovers) {
    // Halving: 0x000000 and 0x040404 average to 0x020202, while 0xFF0000 and 0x0000FF give 0x7F in
    // red and blue, half of 255 rounded down; three to two: the second pixel averages 0x10 and
    // 0x30 into 0x20 green.
    const struct Case {
        const char* what;
        Frame source;
        int width, height;
        std::vector<uint32_t> expected;
    } cases[] = {
        {"halved both ways", Row({0x000000, 0x040404, 0xFF0000, 0x0000FF}, 2), 2, 1, {0x020202, 0x7F007F}},
        {"three to two: the second pixel takes the last two",
         Row({0x300000, 0x001000, 0x003000}),
         2,
         1,
         {0x300000, 0x002000}},
        {"the same size", Row({0x123456, 0x654321}), 2, 1, {0x123456, 0x654321}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Frame shrunk = ShrunkFrame(c.source, c.width, c.height);
        ASSERT_EQ(shrunk.width, c.width);
        ASSERT_EQ(shrunk.height, c.height);
        EXPECT_EQ(shrunk.pixels, c.expected);
    }
    // An empty source gives a frame of width 0 instead of the size asked for.
    EXPECT_EQ(ShrunkFrame(Frame(), 2, 2).width, 0);
}

}  // namespace
}  // namespace pellavan
