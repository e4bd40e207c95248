#include "media/graphics/hit_mask.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace pellavan {
namespace {

constexpr uint32_t kKey = 0xC8C8C8;  // the see-through colour, as a pixel and as a colour reference

// The mask answers every point, inside and around the picture, as the colour comparison of the plain copy
// does: see-through exactly where the copy's colour reference is the key.
TEST(HitMask, AnswersAsThePlainCopysColourDoes) {
    struct Case {
        std::string name;
        int width, height;
        std::function<uint32_t(int, int)> colour;
        uint32_t key;  // a colour reference
    };
    auto ring = [](int w, int h) {
        return
            [w, h](int x, int y) { return x == 0 || y == 0 || x == w - 1 || y == h - 1 ? 0xFF0000u : kKey; };
    };
    const Case cases[] = {
        {"one opaque pixel", 1, 1, [](int, int) { return 0x102030u; }, kKey},
        {"one see-through pixel", 1, 1, [](int, int) { return kKey; }, kKey},
        {"a transparent hole in an opaque square", 9, 9,
         [](int x, int y) { return x >= 3 && x <= 5 && y >= 3 && y <= 5 ? kKey : 0x00FF00u; }, kKey},
        {"opaque edges round a see-through inside, odd width", 7, 5, ring(7, 5), kKey},
        {"rows that cross the 64-pixel words", 65, 3, [](int x, int y) { return (x + y) % 3 ? kKey : 0u; },
         kKey},
        {"one row short of a word", 63, 2, [](int x, int) { return x % 2 ? kKey : 0x0000FFu; }, kKey},
        // A colour reference has blue in its low byte: blue pixels are see-through for the key 0xFF0000.
        {"red and blue swapped", 5, 3, [](int x, int) { return x < 2 ? 0x0000FFu : 0xFF0000u; }, 0xFF0000},
        {"black see-through, as GDI has it", 3, 3, [](int x, int y) { return x == y ? 0u : 0x010101u; }, 0},
        {"the top byte of a pixel is left out", 2, 1,
         [](int x, int) { return x ? 0xFFC8C8C8u : 0x01C8C8C8u; }, kKey},
        {"a key that is no colour reference", 2, 2, [](int, int) { return 0xFFFFFFu; }, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        Frame pixels(c.width, c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                pixels.pixels[static_cast<size_t>(y) * c.width + x] = c.colour(x, y);
        const HitMask mask(pixels, c.key);
        for (int y = -1; y <= c.height; ++y) {
            for (int x = -1; x <= c.width; ++x) {
                const bool inside = x >= 0 && y >= 0 && x < c.width && y < c.height;
                const bool plain = inside && SwapRedAndBlue(pixels.At(x, y)) == c.key;
                EXPECT_EQ(mask.SeeThrough(x, y), plain) << c.name << " at " << x << ", " << y;
            }
        }
    }
    EXPECT_FALSE(HitMask().SeeThrough(0, 0)) << "an empty mask sees through nothing";
    EXPECT_LE(HitMask(Frame(65, 3), kKey).Bytes(), 65u * 3u / 8u + 8u) << "one bit a pixel";
}

}  // namespace
}  // namespace pellavan
