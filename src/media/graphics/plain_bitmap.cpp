#include "media/graphics/plain_bitmap.h"

#include <bit>
#include <cstring>
#include <vector>

#include "media/graphics/bitmap_header.h"

namespace pellavan {

namespace {

struct PlainLayout {
    int64_t width = 0, height = 0;
    bool topDown = false;
    uint64_t start = 0, rowBytes = 0;
    uint64_t Extent() const { return start + rowBytes * static_cast<uint64_t>(height); }
};

std::optional<PlainLayout> ReadLayout(const uint8_t* data, size_t size) {
    if (size < kPlainBitmapHeaderBytes || data[0] != 'B' || data[1] != 'M') return std::nullopt;
    const uint32_t infoSize = LittleEndian(data + 14, 4);
    if (infoSize < 40 || LittleEndian(data + 26, 2) != 1 || LittleEndian(data + 28, 2) != 24 ||
        LittleEndian(data + 30, 4) != 0)
        return std::nullopt;
    PlainLayout layout;
    layout.width = static_cast<int32_t>(LittleEndian(data + 18, 4));
    const int64_t storedHeight = static_cast<int32_t>(LittleEndian(data + 22, 4));
    layout.topDown = storedHeight < 0;
    layout.height = layout.topDown ? -storedHeight : storedHeight;
    if (layout.width <= 0 || layout.height <= 0 || layout.width > 32767 || layout.height > 32767)
        return std::nullopt;
    layout.start = LittleEndian(data + 10, 4) != 0 ? LittleEndian(data + 10, 4) : 14ull + infoSize;
    layout.rowBytes = (static_cast<uint64_t>(layout.width) * 3 + 3) / 4 * 4;
    return layout;
}

// On a little-endian machine four pixels are three words: B0 G0 R0 B1 | G1 R1 B2 G2 | R2 B3 G3 R3.
void ConvertRow(const uint8_t* in, int64_t width, uint32_t* out) {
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

const uint8_t* RowStart(const uint8_t* data, const PlainLayout& layout, int64_t y) {
    const uint64_t row = static_cast<uint64_t>(layout.topDown ? y : layout.height - 1 - y);
    return data + layout.start + layout.rowBytes * row;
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
        ConvertRow(RowStart(data, *layout, y), layout->width, frame.pixels.data() + y * layout->width);
    return frame;
}

bool ForEachPlainBitmapRow(const uint8_t* data, size_t size,
                           const std::function<void(int y, const uint32_t* row, int width)>& take) {
    const auto layout = ReadLayout(data, size);
    if (!layout || layout->Extent() > size) return false;
    std::vector<uint32_t> row(static_cast<size_t>(layout->width));
    for (int64_t y = 0; y < layout->height; ++y) {
        ConvertRow(RowStart(data, *layout, y), layout->width, row.data());
        take(static_cast<int>(y), row.data(), static_cast<int>(layout->width));
    }
    return true;
}

}  // namespace pellavan
