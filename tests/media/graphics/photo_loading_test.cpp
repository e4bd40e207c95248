#include <gtest/gtest.h>

#include "media/graphics/device/photo_decoder.h"
#include "media/graphics/photo_facts.h"
#include "media/graphics/photo_fixtures.h"
#include "media/graphics/photo_orientation.h"

namespace pellavan {
namespace {

// Each orientation brings the stored top-left pixel of a 3 x 2 photo to the corner a viewer sees it in.
TEST(PhotoOrientation, EachTagTurnsThePhotoUpright) {
    Frame stored(3, 2);
    for (int i = 0; i < 6; ++i) stored.pixels[i] = static_cast<uint32_t>(i + 1);
    struct Case {
        int orientation, width, height, cornerX, cornerY;
    };
    const Case cases[] = {{1, 3, 2, 0, 0}, {2, 3, 2, 2, 0}, {3, 3, 2, 2, 1}, {4, 3, 2, 0, 1},
                          {5, 2, 3, 0, 0}, {6, 2, 3, 1, 0}, {7, 2, 3, 1, 2}, {8, 2, 3, 0, 2}};
    for (const Case& c : cases) {
        const Frame upright = Upright(stored, c.orientation);
        ASSERT_EQ(upright.width, c.width) << c.orientation;
        ASSERT_EQ(upright.height, c.height) << c.orientation;
        EXPECT_EQ(upright.At(c.cornerX, c.cornerY), 1u) << c.orientation;
    }
    // Turned a quarter clockwise, the stored top row becomes the right column, read downwards.
    const Frame turned = Upright(stored, 6);
    EXPECT_EQ(turned.At(1, 1), 2u);
    EXPECT_EQ(turned.At(1, 2), 3u);
    EXPECT_EQ(turned.At(0, 0), 4u);
}

// A phone photo stored on its side (left half red, right half blue) with orientation 6 comes out standing:
// twice as tall as wide, red on top.
TEST(PhotoDecoding, ExifOrientationSixComesOutUpright) {
    const std::string jpeg = testing::WithExifOrientation(
        testing::MakeJpeg(32, 16, [](int x, int) { return x < 16 ? 0xFF0000u : 0x0000FFu; }), 6);
    ASSERT_EQ(ExifOrientation(jpeg), 6);
    std::string problem;
    const auto photo = DecodePhoto(jpeg, problem);
    ASSERT_TRUE(photo) << problem;
    ASSERT_EQ(photo->width, 16);
    ASSERT_EQ(photo->height, 32);
    auto reddish = [](uint32_t c) { return (c >> 16 & 0xFF) > 200 && (c & 0xFF) < 60; };
    auto bluish = [](uint32_t c) { return (c & 0xFF) > 200 && (c >> 16 & 0xFF) < 60; };
    EXPECT_TRUE(reddish(photo->At(8, 4)));
    EXPECT_TRUE(bluish(photo->At(8, 27)));
}

// Files a decoder must never be given: each is refused from its own bytes with a reason a parent can read.
TEST(PhotoFacts, RefusesUnreadableAndHugePhotosBeforeDecoding) {
    const std::string jpeg = testing::MakeJpeg(16, 16, [](int x, int y) { return (x * 16 + y) * 0x010101u; });
    std::string bigBitmap(54, '\0');
    bigBitmap[0] = 'B', bigBitmap[1] = 'M', bigBitmap[14] = 40;
    for (int at : {18, 22}) bigBitmap[at] = 0x20, bigBitmap[at + 1] = 0x4E;  // 20000
    bigBitmap[28] = 24;
    const std::string hugeGifImage = std::string("GIF89a\x10\0\x10\0\0\0\0,\0\0\0\0\xFF\xFF\xFF\xFF\0", 23);
    struct Case {
        std::string name, bytes, reason;
    };
    const Case cases[] = {
        {"truncated JPEG", jpeg.substr(0, jpeg.size() / 2), "is cut short"},
        {"text named .jpg", "Hello, this is not a picture.\n", "is not a JPEG, bitmap, GIF or PNG picture"},
        {"20000 x 20000 PNG", testing::PngHeader(20000, 20000) + testing::PngEnd(),
         "is 20000 x 20000 pixels, too large"},
        {"PNG chunk longer than the file", testing::PngHeader(5, 3) + std::string("\xCD\x46\x67\x3CgAMA", 8),
         "is cut short"},
        {"20000 x 20000 bitmap", bigBitmap, "more than a picture may have"},
        {"GIF whose image is 65535 x 65535", hugeGifImage, "is 65535 x 65535 pixels, too large"},
        {"empty file", "", "is empty"},
    };
    for (const Case& c : cases) {
        PhotoFacts facts;
        EXPECT_NE(PhotoProblem(c.bytes, facts).find(c.reason), std::string::npos)
            << c.name << ": " << PhotoProblem(c.bytes, facts);
        std::string problem;
        EXPECT_FALSE(DecodePhoto(c.bytes, problem)) << c.name;
    }
    PhotoFacts facts;
    EXPECT_EQ(PhotoProblem(jpeg, facts), "");
    EXPECT_EQ(facts.width, 16);
}

}  // namespace
}  // namespace pellavan
