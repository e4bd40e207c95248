#include "media/graphics/plain_bitmap.h"

#include <sys/types.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "media/graphics/bitmap_header.h"

namespace pellavan {

namespace {

constexpr uint32_t kMasked = 3;  // the compression of plain rows with colour masks

struct PlainLayout {
    int64_t width = 0, height = 0;
    bool topDown = false;
    uint64_t start = 0, rowBytes = 0;
    int bytesPerPixel = 3;
    int redShift = 16, greenShift = 8, blueShift = 0;  // where each channel's byte sits in a 32-bit pixel
    uint64_t Extent() const { return start + rowBytes * static_cast<uint64_t>(height); }
    // The file's row holding the picture's row y.
    uint64_t FileRow(int64_t y) const { return static_cast<uint64_t>(topDown ? y : height - 1 - y); }
};

// The shift that brings a mask of one whole byte down to the lowest; nothing for any other mask.
std::optional<int> ByteShift(uint32_t mask) {
    const int shift = std::countr_zero(mask);
    if (shift % 8 != 0 || shift > 24 || mask != 0xFFu << shift) return std::nullopt;
    return shift;
}

// A 32-bit bitmap with colour masks reads them from just after the 40-byte info header, where the later
// headers keep them too. Only whole bytes in red, green, blue order or its reverse are read here, as the
// general decoder takes no other order.
bool ReadMasks(const uint8_t* data, size_t size, uint32_t infoSize, PlainLayout& layout) {
    if (size < kPlainBitmapHeaderBytes || (infoSize != 40 && infoSize < 52) ||
        LittleEndian(data + 10, 4) == 0)
        return false;
    const auto red = ByteShift(LittleEndian(data + 54, 4));
    const auto green = ByteShift(LittleEndian(data + 58, 4));
    const auto blue = ByteShift(LittleEndian(data + 62, 4));
    if (!red || !green || !blue || std::abs(*red - *blue) != 16 || *green != (*red + *blue) / 2) return false;
    layout.redShift = *red, layout.greenShift = *green, layout.blueShift = *blue;
    return true;
}

std::optional<PlainLayout> ReadLayout(const uint8_t* data, size_t size) {
    constexpr size_t kSmallestHeader = 54;
    if (size < kSmallestHeader || data[0] != 'B' || data[1] != 'M') return std::nullopt;
    const uint32_t infoSize = LittleEndian(data + 14, 4);
    const uint32_t bits = LittleEndian(data + 28, 2), compression = LittleEndian(data + 30, 4);
    if (infoSize < 40 || LittleEndian(data + 26, 2) != 1 || (bits != 24 && bits != 32)) return std::nullopt;
    PlainLayout layout;
    layout.bytesPerPixel = static_cast<int>(bits / 8);
    if (compression != 0 &&
        !(compression == kMasked && bits == 32 && ReadMasks(data, size, infoSize, layout)))
        return std::nullopt;
    layout.width = static_cast<int32_t>(LittleEndian(data + 18, 4));
    const int64_t storedHeight = static_cast<int32_t>(LittleEndian(data + 22, 4));
    layout.topDown = storedHeight < 0;
    layout.height = layout.topDown ? -storedHeight : storedHeight;
    if (layout.width <= 0 || layout.height <= 0 || layout.width > 32767 || layout.height > 32767)
        return std::nullopt;
    layout.start = LittleEndian(data + 10, 4) != 0 ? LittleEndian(data + 10, 4) : 14ull + infoSize;
    layout.rowBytes = (static_cast<uint64_t>(layout.width) * layout.bytesPerPixel + 3) / 4 * 4;
    return layout;
}

// On a little-endian machine four pixels are three words: B0 G0 R0 B1 | G1 R1 B2 G2 | R2 B3 G3 R3.
void Convert24(const uint8_t* in, int64_t width, uint32_t* out) {
    int64_t x = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; x + 4 <= width; x += 4, in += 12, out += 4) {
            uint32_t w[3];
            std::memcpy(w, in, sizeof w);
            out[0] = w[0] & 0x00FFFFFFu;
            out[1] = w[0] >> 24 | (w[1] & 0xFFFFu) << 8;
            out[2] = w[1] >> 16 | (w[2] & 0xFFu) << 16;
            out[3] = w[2] >> 8;
        }
    }
    for (; x < width; ++x, in += 3) *out++ = in[0] | in[1] << 8 | in[2] << 16;
}

void ConvertRow(const PlainLayout& layout, const uint8_t* in, uint32_t* out) {
    if (layout.bytesPerPixel == 3) return Convert24(in, layout.width, out);
    for (int64_t x = 0; x < layout.width; ++x, in += 4) {
        uint32_t pixel = 0;
        if constexpr (std::endian::native == std::endian::little)
            std::memcpy(&pixel, in, sizeof pixel);
        else
            pixel = LittleEndian(in, 4);
        *out++ = (pixel >> layout.redShift & 0xFF) << 16 | (pixel >> layout.greenShift & 0xFF) << 8 |
                 (pixel >> layout.blueShift & 0xFF);
    }
}

const uint8_t* RowStart(const uint8_t* data, const PlainLayout& layout, int64_t y) {
    return data + layout.start + layout.rowBytes * layout.FileRow(y);
}

}  // namespace

size_t PlainBitmapExtent(const uint8_t* header, size_t count) {
    const auto layout = ReadLayout(header, count);
    return layout ? static_cast<size_t>(layout->Extent()) : 0;
}

std::optional<Frame> DecodePlainBitmap(const uint8_t* data, size_t size) {
    const auto layout = ReadLayout(data, size);
    if (!layout || layout->Extent() > size) return std::nullopt;
    Frame frame(static_cast<int>(layout->width), static_cast<int>(layout->height));
    for (int64_t y = 0; y < layout->height; ++y)
        ConvertRow(*layout, RowStart(data, *layout, y), frame.pixels.data() + y * layout->width);
    return frame;
}

bool ForEachPlainBitmapRow(const uint8_t* data, size_t size, const PlainBitmapRowTaker& take) {
    const auto layout = ReadLayout(data, size);
    if (!layout || layout->Extent() > size) return false;
    std::vector<uint32_t> row(static_cast<size_t>(layout->width));
    for (int64_t y = 0; y < layout->height; ++y) {
        ConvertRow(*layout, RowStart(data, *layout, y), row.data());
        take(static_cast<int>(y), row.data(), static_cast<int>(layout->width));
    }
    return true;
}

PlainBitmapRead ReadPlainBitmapRows(std::FILE* file, const uint8_t* header, size_t count,
                                    const PlainBitmapRowTaker& take) {
    const PlainBitmapFile calls{
        [file](uint64_t offset) { return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0; },
        [file](uint8_t* into, size_t size) { return std::fread(into, 1, size, file) == size; }};
    return ReadPlainBitmapRows(calls, header, count, take);
}

PlainBitmapRead ReadPlainBitmapRows(const PlainBitmapFile& file, const uint8_t* header, size_t count,
                                    const PlainBitmapRowTaker& take) {
    const auto layout = ReadLayout(header, count);
    if (!layout) return PlainBitmapRead::OtherLayout;
    if (!file.seek(layout->start)) return PlainBitmapRead::CutShort;
    // About 64 KB of rows at a time: few reads, and a band that stays in the cache.
    const auto bandRows = static_cast<int64_t>(std::max<uint64_t>(1, (uint64_t{1} << 16) / layout->rowBytes));
    std::vector<uint8_t> band(static_cast<size_t>(std::min(bandRows, layout->height) * layout->rowBytes));
    std::vector<uint32_t> row(static_cast<size_t>(layout->width));
    for (int64_t first = 0; first < layout->height; first += bandRows) {
        const auto rows = static_cast<size_t>(std::min(bandRows, layout->height - first));
        if (!file.read(band.data(), rows * layout->rowBytes)) return PlainBitmapRead::CutShort;
        for (size_t i = 0; i < rows; ++i) {
            ConvertRow(*layout, band.data() + i * layout->rowBytes, row.data());
            // The file's rows, bottom to top unless it says otherwise, are the picture's in that order.
            const int64_t y = layout->FileRow(first + static_cast<int64_t>(i));
            take(static_cast<int>(y), row.data(), static_cast<int>(layout->width));
        }
    }
    return PlainBitmapRead::Done;
}

std::optional<PlainBitmapSize> PlainBitmapSizeOf(const uint8_t* header, size_t count) {
    const auto layout = ReadLayout(header, count);
    if (!layout) return std::nullopt;
    return PlainBitmapSize{static_cast<int>(layout->width), static_cast<int>(layout->height)};
}

}  // namespace pellavan
