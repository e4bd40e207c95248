/*
 * Checks the fast path for uncompressed 24-bit bitmaps against SDL's general decoder. MakeFile
 * builds files byte by byte in the standard BMP layout, giving each pixel a distinct colour. The
 * tests compare two routes with testing::DecodedBySdl: DecodePlainBitmap on the whole buffer, and
 * ReadPlainBitmapLayout followed by ReadPlainBitmapRows, which pulls rows through a read callback.
 * Other layouts must be declined, leaving them to the general decoder.
 */
#include "media/graphics/plain_bitmap.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "media/graphics/bitmap_fixtures.h"

namespace pellavan {
namespace {

// Writes count bytes of value lowest first, the byte order of BMP header fields.
void PutLittle(std::vector<uint8_t>& bytes, size_t at, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// infoSize is the info header's size, so pixel data starts at 14 + infoSize. compression is
// written to offset 30 unchanged.
struct Layout {
    int width, height;
    bool topDown;
    uint32_t infoSize;
    int bitsPerPixel = 24;
    uint32_t compression = 0;
};

// A bitmap file of that layout whose pixel (x, y) has its own colour, rows padded to four bytes.
std::vector<uint8_t> MakeFile(const Layout& l) {
    // Rows are rounded up to whole 4-byte groups; for example, width 5 at 24 bits is 15 bytes and
    // pads to (15 + 3) / 4 * 4 = 16.
    const size_t rowBytes = (static_cast<size_t>(l.width) * l.bitsPerPixel / 8 + 3) / 4 * 4;
    const size_t start = 14 + l.infoSize;
    std::vector<uint8_t> bytes(start + rowBytes * l.height, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutLittle(bytes, 2, static_cast<uint32_t>(bytes.size()), 4);
    PutLittle(bytes, 10, static_cast<uint32_t>(start), 4);
    PutLittle(bytes, 14, l.infoSize, 4);
    PutLittle(bytes, 18, static_cast<uint32_t>(l.width), 4);
    // A negative height marks a top-down file; the cast keeps its two's-complement bytes.
    PutLittle(bytes, 22, static_cast<uint32_t>(l.topDown ? -l.height : l.height), 4);
    PutLittle(bytes, 26, 1, 2);
    PutLittle(bytes, 28, static_cast<uint32_t>(l.bitsPerPixel), 2);
    PutLittle(bytes, 30, l.compression, 4);
    for (int y = 0; y < l.height; ++y) {
        // Bottom-up files store the last image row first, so image row y goes to file row height -
        // 1 - y.
        const size_t row = l.topDown ? y : l.height - 1 - y;
        for (int x = 0; x < l.width; ++x) {
            uint8_t* pixel = &bytes[start + row * rowBytes + static_cast<size_t>(x) * l.bitsPerPixel / 8];
            // For example, pixel (1, 2) gets blue 41, green 62 and red 7 + 22 + 3 = 32. Narrower
            // depths fill only the first one or two bytes.
            pixel[0] = static_cast<uint8_t>(x * 40 + 1);                                    // blue
            if (l.bitsPerPixel >= 16) pixel[1] = static_cast<uint8_t>(y * 30 + 2);          // green
            if (l.bitsPerPixel >= 24) pixel[2] = static_cast<uint8_t>(x * 7 + y * 11 + 3);  // red
        }
    }
    return bytes;
}

// What SDL's own decoder makes of the same bytes.
Frame DecodedBySdl(const std::vector<uint8_t>& bytes) {
    // Wraps the buffer in a read-only SDL stream without copying it.
    return testing::DecodedBySdl(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
}

TEST(PlainBitmap, ReadsTheCommonLayoutExactlyAsTheGeneralDecoder) {
    // Widths 1 to 5 give every row padding; both row orders; the short and the later info headers.
    for (const Layout& l : {Layout{1, 3, false, 40}, Layout{2, 2, true, 40}, Layout{3, 4, false, 108},
                            Layout{4, 1, true, 124}, Layout{5, 5, false, 40}}) {
        const auto bytes = MakeFile(l);
        // MakeFile adds nothing after the last row, so the extent must equal the whole file size.
        EXPECT_EQ(PlainBitmapExtent(bytes.data(), bytes.size()), bytes.size()) << l.width;
        const auto plain = DecodePlainBitmap(bytes.data(), bytes.size());
        ASSERT_TRUE(plain) << l.width;
        const Frame general = DecodedBySdl(bytes);
        EXPECT_EQ(plain->width, general.width);
        EXPECT_EQ(plain->height, general.height);
        EXPECT_EQ(plain->pixels, general.pixels) << "width " << l.width << " top-down " << l.topDown;
    }
}

TEST(PlainBitmap, RowsReadFromTheFileAFewAtATimeLandWhereTheGeneralDecoderPutsThem) {
    // Rows wide enough that the reads take a few rows each and the last read fewer; both row orders.
    for (const Layout& l :
         {Layout{10001, 7, false, 40}, Layout{10001, 7, true, 40}, Layout{3, 4, false, 108}}) {
        const auto bytes = MakeFile(l);
        const auto layout = ReadPlainBitmapLayout(bytes.data(), bytes.size());
        ASSERT_TRUE(layout);
        // at starts at the first pixel byte. The callback counts its calls, copies the next size
        // bytes and fails if they would run past the end.
        size_t at = layout->start, reads = 0;
        const auto read = [&](uint8_t* into, size_t size) {
            ++reads;
            if (at + size > bytes.size()) return false;
            std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), size, into);
            at += size;
            return true;
        };
        // Rows farther apart than the picture is wide, as a surface's may be; the gaps stay untouched.
        const size_t pitch = static_cast<size_t>(l.width) + 3;
        std::vector<uint32_t> pixels(pitch * static_cast<size_t>(l.height), 0xAB000000u);
        ASSERT_TRUE(ReadPlainBitmapRows(*layout, read, pixels.data(), pitch));
        EXPECT_EQ(at, bytes.size()) << "every row read once";
        // A width of 10001 makes rows of 30004 padded bytes, so reading the rows must take several
        // calls; narrow files take one.
        EXPECT_EQ(reads > 1, l.width > 1000) << "wide rows take a few reads";
        const Frame general = DecodedBySdl(bytes);
        for (int y = 0; y < l.height; ++y) {
            const uint32_t* row = pixels.data() + static_cast<size_t>(y) * pitch;
            ASSERT_TRUE(std::equal(row, row + l.width,
                                   general.pixels.begin() + static_cast<std::ptrdiff_t>(y) * l.width))
                << "width " << l.width << " top-down " << l.topDown << " row " << y;
            // The byte after each row in the wider buffer keeps its fill, so no write spills past
            // the picture width.
            EXPECT_EQ(row[l.width], 0xAB000000u);
        }
    }
}

TEST(PlainBitmap, AFileEndingBeforeItsLastRowIsNotRead) {
    const auto bytes = MakeFile({10001, 7, false, 40});
    const auto layout = ReadPlainBitmapLayout(bytes.data(), bytes.size());
    ASSERT_TRUE(layout);
    // The callback can supply every pixel byte but the last, so the final read fails and so must
    // the whole read.
    size_t left = bytes.size() - layout->start - 1;
    const auto read = [&](uint8_t*, size_t size) {
        if (size > left) return false;
        left -= size;
        return true;
    };
    std::vector<uint32_t> pixels(static_cast<size_t>(10001) * 7);
    EXPECT_FALSE(ReadPlainBitmapRows(*layout, read, pixels.data(), 10001));
}

TEST(PlainBitmap, LeavesEveryOtherLayoutToTheGeneralDecoder) {
    auto cut = MakeFile({4, 4, false, 40});
    cut.pop_back();
    auto notBitmap = MakeFile({2, 2, false, 40});
    notBitmap[0] = 'X';
    // In order: 32-bit, 16-bit, 24-bit with compression 1, an 8-bit file with a 40-byte info
    // header, the 4 x 4 file one byte short, and a file whose signature is not BM.
    const std::vector<std::vector<uint8_t>> others = {
        MakeFile({4, 4, false, 40, 32}),
        MakeFile({4, 4, false, 40, 16}),
        MakeFile({4, 4, false, 40, 24, 1}),
        MakeFile({4, 4, false, 12 + 28, 8}),
        cut,
        notBitmap,
    };
    for (size_t i = 0; i < others.size(); ++i)
        EXPECT_FALSE(DecodePlainBitmap(others[i].data(), others[i].size())) << "case " << i;
    EXPECT_EQ(PlainBitmapExtent(others[0].data(), others[0].size()), 0u);
    EXPECT_FALSE(ReadPlainBitmapLayout(others[0].data(), others[0].size()));
    // 20 bytes hold the 14-byte file header but only part of the info header.
    EXPECT_EQ(PlainBitmapExtent(cut.data(), 20), 0u) << "too little of the header to judge";
}

}  // namespace
}  // namespace pellavan
