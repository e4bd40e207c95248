#include "media/graphics/plain_bitmap.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "media/graphics/bitmap_fixtures.h"

namespace pellavan {
namespace {

void PutLittle(std::vector<uint8_t>& bytes, size_t at, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

struct Layout {
    int width, height;
    bool topDown;
    uint32_t infoSize;
    int bitsPerPixel = 24;
    uint32_t compression = 0;
    int redByte = 2, greenByte = 1, blueByte = 0;  // at 32 bits with colour masks, each a whole byte
};

constexpr uint32_t kMasks = 3;

// A bitmap file of that layout whose pixel (x, y) has its own colour, rows padded to four bytes; the
// fourth byte of a 32-bit pixel holds something too, which is not colour.
std::vector<uint8_t> MakeFile(const Layout& l) {
    const size_t rowBytes = (static_cast<size_t>(l.width) * l.bitsPerPixel / 8 + 3) / 4 * 4;
    const bool masks = l.compression == kMasks;
    const size_t start = 14 + l.infoSize + (masks && l.infoSize == 40 ? 12 : 0);
    std::vector<uint8_t> bytes(start + rowBytes * l.height, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutLittle(bytes, 2, static_cast<uint32_t>(bytes.size()), 4);
    PutLittle(bytes, 10, static_cast<uint32_t>(start), 4);
    PutLittle(bytes, 14, l.infoSize, 4);
    PutLittle(bytes, 18, static_cast<uint32_t>(l.width), 4);
    PutLittle(bytes, 22, static_cast<uint32_t>(l.topDown ? -l.height : l.height), 4);
    PutLittle(bytes, 26, 1, 2);
    PutLittle(bytes, 28, static_cast<uint32_t>(l.bitsPerPixel), 2);
    PutLittle(bytes, 30, l.compression, 4);
    if (masks) {
        PutLittle(bytes, 54, 0xFFu << 8 * l.redByte, 4);
        PutLittle(bytes, 58, 0xFFu << 8 * l.greenByte, 4);
        PutLittle(bytes, 62, 0xFFu << 8 * l.blueByte, 4);
    }
    for (int y = 0; y < l.height; ++y) {
        const size_t row = l.topDown ? y : l.height - 1 - y;
        for (int x = 0; x < l.width; ++x) {
            uint8_t* pixel = &bytes[start + row * rowBytes + static_cast<size_t>(x) * l.bitsPerPixel / 8];
            pixel[l.blueByte] = static_cast<uint8_t>(x * 40 + 1);
            if (l.bitsPerPixel >= 16) pixel[l.greenByte] = static_cast<uint8_t>(y * 30 + 2);
            if (l.bitsPerPixel >= 24) pixel[l.redByte] = static_cast<uint8_t>(x * 7 + y * 11 + 3);
            if (l.bitsPerPixel == 32) pixel[6 - l.redByte - l.greenByte - l.blueByte] = 0x80;
        }
    }
    return bytes;
}

// What SDL's own decoder makes of the same bytes.
Frame DecodedBySdl(const std::vector<uint8_t>& bytes) {
    return testing::DecodedBySdl(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
}

TEST(PlainBitmap, ReadsTheCommonLayoutsExactlyAsTheGeneralDecoder) {
    // Widths 1 to 5 give every row padding; both row orders; the short and the later info headers; 32 bits
    // plain and with colour masks after the short header or inside a later one, in another byte order.
    for (const Layout& l :
         {Layout{1, 3, false, 40}, Layout{2, 2, true, 40}, Layout{3, 4, false, 108}, Layout{4, 1, true, 124},
          Layout{5, 5, false, 40}, Layout{3, 2, false, 40, 32}, Layout{2, 3, true, 124, 32},
          Layout{3, 3, false, 40, 32, kMasks}, Layout{2, 4, true, 108, 32, kMasks, 0, 1, 2}}) {
        const auto bytes = MakeFile(l);
        EXPECT_EQ(PlainBitmapExtent(bytes.data(), bytes.size()), bytes.size()) << l.width;
        const auto plain = DecodePlainBitmap(bytes.data(), bytes.size());
        ASSERT_TRUE(plain) << l.width;
        const Frame general = DecodedBySdl(bytes);
        EXPECT_EQ(plain->width, general.width);
        EXPECT_EQ(plain->height, general.height);
        EXPECT_EQ(plain->pixels, general.pixels)
            << "width " << l.width << " top-down " << l.topDown << " bits " << l.bitsPerPixel;
    }
}

TEST(PlainBitmap, LeavesEveryOtherLayoutToTheGeneralDecoder) {
    auto cut = MakeFile({4, 4, false, 40});
    cut.pop_back();
    auto notBitmap = MakeFile({2, 2, false, 40});
    notBitmap[0] = 'X';
    auto halfByteMasks = MakeFile({4, 4, false, 40, 32, kMasks});
    PutLittle(halfByteMasks, 54, 0xFFF00000u, 4);
    const std::vector<std::vector<uint8_t>> others = {
        halfByteMasks,
        MakeFile({4, 4, false, 40, 32, kMasks, 0, 2, 1}),  // green last: no order a picture is kept in
        MakeFile({4, 4, false, 40, 16}),
        MakeFile({4, 4, false, 40, 24, kMasks}),
        MakeFile({4, 4, false, 40, 24, 1}),
        MakeFile({4, 4, false, 12 + 28, 8}),
        cut,
        notBitmap,
    };
    for (size_t i = 0; i < others.size(); ++i)
        EXPECT_FALSE(DecodePlainBitmap(others[i].data(), others[i].size())) << "case " << i;
    EXPECT_EQ(PlainBitmapExtent(others[0].data(), others[0].size()), 0u);
    EXPECT_EQ(PlainBitmapExtent(cut.data(), 20), 0u) << "too little of the header to judge";
}

// Read from its file a band at a time, a bitmap gives the rows it gives from memory, each once; a file
// that ends before its last row (it was cut after its header was judged) stops there and says so.
TEST(PlainBitmap, ReadsRowsFromTheFileAsFromMemoryAndStopsWhereAFileIsCut) {
    const std::filesystem::path path =
        std::filesystem::path(::testing::TempDir()) / "pellavan-plain-rows.bmp";
    // 1100 rows of 300 pixels make several bands of a megabyte.
    for (const Layout& l :
         {Layout{300, 1100, false, 40, 32}, Layout{5, 7, true, 40}, Layout{3, 3, false, 40, 16}}) {
        const auto bytes = MakeFile(l);
        const auto expected = DecodePlainBitmap(bytes.data(), bytes.size());
        for (const size_t cut : {size_t{0}, size_t{1}, bytes.size() / 2}) {
            std::ofstream(path, std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size() - cut));
            std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
            ASSERT_TRUE(file);
            Frame read(l.width, l.height);
            std::vector<int> timesRead(static_cast<size_t>(l.height), 0);
            const PlainBitmapRead result = ReadPlainBitmapRows(
                file.get(), bytes.data(), kPlainBitmapHeaderBytes,
                [&](int y, const uint32_t* row, int width) {
                    ASSERT_EQ(width, l.width);
                    std::copy(row, row + width, read.pixels.begin() + static_cast<ptrdiff_t>(y) * width);
                    ++timesRead[static_cast<size_t>(y)];
                });
            const std::string name = std::to_string(l.width) + " bits " + std::to_string(l.bitsPerPixel) +
                                     " cut " + std::to_string(cut);
            if (!expected) {
                EXPECT_EQ(result, PlainBitmapRead::OtherLayout) << name;
                EXPECT_EQ(std::count(timesRead.begin(), timesRead.end(), 0), l.height) << name;
                continue;
            }
            EXPECT_EQ(result, cut == 0 ? PlainBitmapRead::Done : PlainBitmapRead::CutShort) << name;
            EXPECT_EQ(std::count(timesRead.begin(), timesRead.end(), 2), 0) << name;
            if (cut == 0) {
                EXPECT_EQ(read.pixels, expected->pixels) << name;
            }
        }
    }
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace pellavan
