#include "media/graphics/bitmap_header.h"

#include <gtest/gtest.h>

#include <vector>

namespace pellavan {
namespace {

// A bitmap header: 14 bytes of file header and the start of a 40-byte information header.
std::vector<uint8_t> Header(int32_t width, int32_t height, uint16_t bits, uint32_t compression,
                            uint32_t infoSize = 40) {
    std::vector<uint8_t> bytes(kBitmapHeaderBytes, 0);
    auto put = [&](size_t at, uint32_t value, int count) {
        for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    bytes[0] = 'B', bytes[1] = 'M';
    put(10, 14 + infoSize, 4);
    put(14, infoSize, 4);
    if (infoSize == 12) {
        put(18, static_cast<uint32_t>(width), 2), put(20, static_cast<uint32_t>(height), 2), put(24, bits, 2);
    } else {
        put(18, static_cast<uint32_t>(width), 4), put(22, static_cast<uint32_t>(height), 4), put(28, bits, 2);
        put(30, compression, 4);
    }
    return bytes;
}

TEST(BitmapHeader, SizesAreCheckedAgainstTheFileAndThePictureLimits) {
    struct Case {
        std::vector<uint8_t> header;
        uint64_t fileSize;
        bool loads;
    } cases[] = {
        {Header(40, 40, 24, 0), 54 + 120 * 40, true},
        {Header(40, 40, 24, 0), 54 + 120 * 40 - 1, false},  // the last row is cut short
        {Header(40, -40, 24, 0), 54 + 120 * 40, true},      // rows top to bottom
        {Header(3, 2, 1, 0), 54 + 4 * 2, true},             // a row of one bit per pixel still takes 4 bytes
        {Header(360, 6727711, 24, 0), 302 * 1024, false},
        {Header(32767, 1024, 32, 3), 54 + 32767ull * 4 * 1024, true},
        {Header(32768, 1, 32, 0), 54 + 32768 * 4, false},  // wider than a frame coordinate reaches
        {Header(8192, 8192, 8, 0), 1ull << 40, false},     // more pixels than a picture may have
        {Header(4096, 4096, 8, 1), 100, true},             // run-length rows: the limits alone bound them
        {Header(0x7FFFFFFF, 0x7FFFFFFF, 8, 1), 100, false},
        {Header(40, 0, 24, 0), 1000, false},
        {Header(-5, 5, 24, 0), 1000, false},
        {Header(40, INT32_MIN, 24, 0), 1000, false},
        {Header(40, 40, 7, 0), 1ull << 20, false},
        {Header(10, 10, 24, 0, 12), 26 + 32 * 10, true},  // the old header with 16-bit sizes
        {Header(10, 10, 24, 0, 12), 26 + 32 * 10 - 1, false},
    };
    for (const auto& c : cases) {
        const std::string problem = BitmapHeaderProblem(c.header.data(), c.header.size(), c.fileSize);
        EXPECT_EQ(problem.empty(), c.loads) << problem << " (file of " << c.fileSize << " bytes)";
    }
}

TEST(BitmapHeader, TextAndCutHeadersAreNoBitmaps) {
    const std::vector<uint8_t> text{'h', 'e', 'l', 'l', 'o'};
    EXPECT_EQ(BitmapHeaderProblem(text.data(), text.size(), 5), "the file is not a bitmap");
    const auto header = Header(40, 40, 24, 0);
    EXPECT_EQ(BitmapHeaderProblem(header.data(), 25, 25), "the file is not a bitmap");
    EXPECT_EQ(BitmapHeaderProblem(header.data(), 30, 30), "the bitmap header is cut short");
}

}  // namespace
}  // namespace pellavan
