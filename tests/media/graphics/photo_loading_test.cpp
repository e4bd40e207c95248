#include <gtest/gtest.h>

#include "media/graphics/device/jpeg_photo.h"
#include "media/graphics/device/photo_decoder.h"
#include "media/graphics/photo_canvas.h"
#include "media/graphics/photo_facts.h"
#include "media/graphics/photo_fixtures.h"
#include "media/graphics/photo_orientation.h"
#include "support/test_game.h"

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
// twice as tall as wide, red on top, decoded from memory or from its file (which the decoder reads itself).
TEST(PhotoDecoding, ExifOrientationSixComesOutUpright) {
    const std::string jpeg = testing::WithExifOrientation(
        testing::MakeJpeg(32, 16, [](int x, int) { return x < 16 ? 0xFF0000u : 0x0000FFu; }), 6);
    ASSERT_EQ(ExifOrientation(jpeg), 6);
    testing::TempFolder folder;
    folder.Write("phone.jpg", jpeg);
    for (const bool fromFile : {false, true}) {
        std::string problem;
        const auto photo =
            fromFile ? LoadPhotoFile(folder.Path() + "/phone.jpg", problem) : DecodePhoto(jpeg, problem);
        ASSERT_TRUE(photo) << problem;
        ASSERT_EQ(photo->width, 16) << fromFile;
        ASSERT_EQ(photo->height, 32) << fromFile;
        auto reddish = [](uint32_t c) { return (c >> 16 & 0xFF) > 200 && (c & 0xFF) < 60; };
        auto bluish = [](uint32_t c) { return (c & 0xFF) > 200 && (c >> 16 & 0xFF) < 60; };
        EXPECT_TRUE(reddish(photo->At(8, 4))) << fromFile;
        EXPECT_TRUE(bluish(photo->At(8, 27))) << fromFile;
    }
    // A file cut inside its picture data is refused from its file too.
    folder.Write("cut.jpg", jpeg.substr(0, jpeg.size() - 40) + "\xFF\xD9");
    std::string problem;
    EXPECT_FALSE(LoadPhotoFile(folder.Path() + "/cut.jpg", problem));
    EXPECT_FALSE(problem.empty());
}

// A bitmap file, read a band of rows at a time, gives the photo its bytes give in memory, shrunk or not;
// one shorter than its header claims is refused with the same reason before any row is read.
TEST(PhotoDecoding, ABitmapFileGivesWhatItsBytesGive) {
    auto colour = [](int x, int y) { return static_cast<uint32_t>(x * 0x010203 + y * 0x030100) & 0xFFFFFFu; };
    const std::string small = testing::BitmapBytes(37, 21, 24, colour);
    const std::pair<std::string, std::string> files[] = {
        {"small.bmp", small},
        {"small32.bmp", testing::BitmapBytes(37, 21, 32, colour)},
        {"shrunk32.bmp", testing::BitmapBytes(2100, 2050, 32, colour)},
        {"cut.bmp", small.substr(0, small.size() - 5)},
    };
    testing::TempFolder folder;
    for (const auto& [name, bytes] : files) {
        folder.Write(name, bytes);
        std::string fromFile, fromBytes;
        const auto loaded = LoadPhotoFile(folder.Path() + "/" + name, fromFile);
        const auto decoded = DecodePhoto(bytes, fromBytes);
        EXPECT_EQ(fromFile, fromBytes) << name;
        ASSERT_EQ(loaded.has_value(), decoded.has_value()) << name;
        if (!loaded) continue;
        EXPECT_EQ(loaded->width, decoded->width) << name;
        EXPECT_TRUE(loaded->pixels == decoded->pixels) << name;
    }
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

// Close enough for a colour that went through JPEG compression.
bool Near(uint32_t a, uint32_t b) {
    for (int shift : {16, 8, 0})
        if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > 24)
            return false;
    return true;
}

// Two GIFs of a few bytes: the first crashed the decoder the photo check let it through to, the second
// made it ask for gigabytes behind a size the check had passed. Each is refused with a reason.
TEST(PhotoDecoding, HostileGifsAreRefused) {
    const std::string crashed(
        "GIF89a\x00\x00\x00\x00\x00\x00\x00,\x00\x00\xC5\x06*\x06\xF0\x00\x00\x00,"
        "\x00\x00\x00\xCB\xA6\xA6\xA6\xA6"
        "\xA6\xA6\xA6\xA6\xA6\xA6\xA6\xA6;"
        "\xA6\xA6\xA6\xA6\xA6\xA6\xA6\xA6\xA6\xA6\xA6\x05\x00\xA6\x05\x00\xA6\xA6"
        "\xA6\xEB\x00\x00\x00;\x05\x00;",
        69);
    const std::string huge = std::string(
                                 "GIF87a\x00"
                                 "1\x07\x00,,,,,,,,,,",
                                 20) +
                             std::string(139, '\0') +
                             std::string(
                                 ",,,\xFF\xD8\xFF\xE1\x00\x22"
                                 "Exif\x00\x00"
                                 "2II*\x01\xFF\xD8\xFF\x00\x12\x01"
                                 "\x03\x00\x01\x00,,,IF40c\xFF"
                                 "1\x07\x00\x00,",
                                 44);
    for (const std::string& bytes : {crashed, huge}) {
        std::string problem;
        EXPECT_FALSE(DecodePhoto(bytes, problem)) << bytes.size();
        EXPECT_NE(problem, "") << bytes.size();
    }
}

// A GIF's photo is its first image at that image's own size, wherever it lies on a larger screen, in its
// palette's colours; the rows of an interlaced image land where they belong; later images are ignored.
TEST(PhotoDecoding, AGifIsItsFirstImage) {
    std::vector<uint32_t> palette;
    for (uint32_t i = 0; i < 16; ++i) palette.push_back(i * 0x0F0000 + (15 - i) * 0x000F0F);
    auto index = [](int x, int y) { return (y + x / 3) % 16; };
    for (bool interlaced : {false, true}) {
        const std::string gif = testing::MakeGif(
            40, 30, palette,
            {{5, 3, 11, 13, interlaced, index}, {0, 0, 40, 30, false, [](int, int) { return 1; }}});
        std::string problem;
        const auto photo = DecodePhoto(gif, problem);
        ASSERT_TRUE(photo) << problem;
        ASSERT_EQ(photo->width, 11);
        ASSERT_EQ(photo->height, 13);
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 11; ++x)
                ASSERT_EQ(photo->At(x, y), palette[index(x, y)]) << interlaced << " " << x << "," << y;
    }
}

// Every pixel of a PNG lands in its place, whether its rows come in order or in the seven passes of an
// interlaced file, also at sizes that leave some passes empty.
TEST(PhotoDecoding, PngPixelsLandInPlace) {
    auto colour = [](int x, int y) {
        return static_cast<uint32_t>(x * 7 << 16 | y * 11 << 8 | ((x + y) & 0xFF));
    };
    for (auto [w, h] : {std::pair{13, 11}, {1, 1}, {3, 2}}) {
        for (bool interlaced : {false, true}) {
            std::string problem;
            const auto photo = DecodePhoto(testing::MakePng(w, h, colour, interlaced), problem);
            ASSERT_TRUE(photo) << problem;
            ASSERT_EQ(photo->width, w);
            ASSERT_EQ(photo->height, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    ASSERT_EQ(photo->At(x, y), colour(x, y))
                        << w << "x" << h << " " << interlaced << " " << x << "," << y;
        }
    }
}

// Grey, CMYK (stored inverted, as is usual) and progressive JPEGs all come out in their colours.
TEST(PhotoDecoding, JpegColourSpaces) {
    using testing::JpegKind;
    struct Case {
        JpegKind kind;
        uint32_t stored, shown;
    };
    const Case cases[] = {{JpegKind::Grey, 0x60, 0x606060},
                          {JpegKind::Cmyk, 0xFF00FFFF, 0xFF00FF},
                          {JpegKind::Cmyk, 0xFFFFFF80, 0x808080},
                          {JpegKind::Progressive, 0x3080C0, 0x3080C0}};
    for (const Case& c : cases) {
        std::string problem;
        const auto photo =
            DecodePhoto(testing::MakeJpegWith(c.kind, 16, 16, [&c](int, int) { return c.stored; }), problem);
        ASSERT_TRUE(photo) << problem;
        EXPECT_TRUE(Near(photo->At(8, 8), c.shown)) << std::hex << c.stored << " shows " << photo->At(8, 8);
    }
}

// A few kilobytes must not make the JPEG decoder take hundreds of megabytes nor pass over the picture
// hundreds of times: a progressive CMYK file whose frame header claims 5792 x 5792 (its coefficients alone
// would take 256 MB), and a small one whose first scan comes again and again.
TEST(PhotoDecoding, JpegDecodingStaysWithinItsLimits) {
    std::string claimsHuge =
        testing::MakeJpegWith(testing::JpegKind::CmykProgressive, 8, 8, [](int, int) { return 0u; });
    const size_t frame = claimsHuge.find("\xFF\xC2");
    ASSERT_NE(frame, std::string::npos);
    for (size_t at : {frame + 5, frame + 7})
        claimsHuge[at] = 0x16, claimsHuge[at + 1] = static_cast<char>(0xA0);

    // A colour one whose brightness and colour both claim full resolution: 192 MB of coefficients.
    std::string fullColour =
        testing::MakeJpegWith(testing::JpegKind::Progressive, 8, 8, [](int, int) { return 0u; });
    const size_t colourFrame = fullColour.find("\xFF\xC2");
    ASSERT_NE(colourFrame, std::string::npos);
    for (size_t at : {colourFrame + 5, colourFrame + 7})
        fullColour[at] = 0x16, fullColour[at + 1] = static_cast<char>(0xA0);
    ASSERT_EQ(fullColour[colourFrame + 11], 0x22) << "brightness at twice the colour's resolution";
    fullColour[colourFrame + 11] = 0x11;

    const std::string small =
        testing::MakeJpegWith(testing::JpegKind::Progressive, 16, 16, [](int, int) { return 0x808080u; });
    const size_t scan = small.find("\xFF\xDA"), next = small.find("\xFF\xC4", scan);
    ASSERT_NE(next, std::string::npos);
    std::string manyScans = small.substr(0, next);
    for (int i = 0; i < kMostJpegScans; ++i) manyScans += small.substr(scan, next - scan);
    manyScans += small.substr(next);

    struct Case {
        std::string name, bytes, reason;
    };
    const Case cases[] = {{"claims 5792 x 5792", claimsHuge, "more memory"},
                          {"claims 5792 x 5792 in full colour", fullColour, "more memory"},
                          {"scans again and again", manyScans, "more scans than a photo may have"}};
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_FALSE(DecodePhoto(c.bytes, problem)) << c.name;
        EXPECT_NE(problem.find(c.reason), std::string::npos) << c.name << ": " << problem;
    }
}

// A photo over the budget keeps one pixel for each block of factor x factor, the mean of the block; blocks
// cut short by the right and bottom edges average only what they hold, and rows may come in any order.
TEST(PhotoCanvas, ShrinksByAWholeFactorToTheMeanOfEachBlock) {
    PhotoCanvas canvas(5, 3, 6);  // 15 pixels for a budget of 6: halved to 3 x 2
    const uint32_t rows[3][5] = {{0x000010, 0x000020, 0x100000, 0x300000, 0x000100},
                                 {0x000030, 0x000040, 0x100000, 0x300000, 0x000300},
                                 {0x0A0000, 0x140000, 0x000001, 0x000003, 0x00FF00}};
    for (int y : {2, 0, 1}) canvas.Put(y, rows[y], 5);
    ASSERT_EQ(canvas.Factor(), 2);
    const Frame kept = canvas.Take();
    ASSERT_EQ(kept.width, 3);
    ASSERT_EQ(kept.height, 2);
    EXPECT_EQ(kept.pixels,
              (std::vector<uint32_t>{0x000028, 0x200000, 0x000200, 0x0F0000, 0x000002, 0x00FF00}));

    // The largest photos the checks allow, and the budget's edge.
    struct Case {
        int64_t width, height;
        int factor;
    };
    for (const Case& c :
         {Case{5792, 5792, 3}, {32767, 1024, 3}, {2048, 2048, 1}, {2049, 2048, 2}, {32767, 1, 1}})
        EXPECT_EQ(PhotoShrinkFactor(c.width, c.height), c.factor) << c.width << " x " << c.height;
}

// Each format's decoder writes through the canvas, so a photo over the budget comes out shrunk, in its
// colour, whatever its format.
TEST(PhotoDecoding, APhotoOverTheBudgetComesOutShrunk) {
    const int w = 2100, h = 2050;  // 4.3 million pixels: halved
    auto colour = [](int, int) { return 0x4080C0u; };
    const std::string gif =
        testing::MakeGif(w, h, {0x4080C0, 0}, {{0, 0, w, h, true, [](int, int) { return 0; }}});
    for (const std::string& bytes :
         {testing::MakeJpeg(w, h, colour), testing::MakePng(w, h, colour, true), gif,
          testing::BitmapBytes(w, h, 24, colour), testing::BitmapBytes(w, h, 32, colour)}) {
        std::string problem;
        const auto photo = DecodePhoto(bytes, problem);
        ASSERT_TRUE(photo) << problem;
        EXPECT_EQ(photo->width, 1050);
        EXPECT_EQ(photo->height, 1025);
        EXPECT_TRUE(Near(photo->At(500, 500), 0x4080C0)) << std::hex << photo->At(500, 500);
    }
}

}  // namespace
}  // namespace pellavan
