#include "media/graphics/plain_bitmap.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "media/graphics/bitmap_header.h"

namespace pellavan {

std::optional<PlainBitmapLayout> ReadPlainBitmapLayout(const uint8_t* data, size_t size) {
    if (size < kPlainBitmapHeaderBytes || data[0] != 'B' || data[1] != 'M') return std::nullopt;
    const uint32_t infoSize = LittleEndian(data + 14, 4);
    if (infoSize < 40 || LittleEndian(data + 26, 2) != 1 || LittleEndian(data + 28, 2) != 24 ||
        LittleEndian(data + 30, 4) != 0)
        return std::nullopt;
    const int64_t width = static_cast<int32_t>(LittleEndian(data + 18, 4));
    const int64_t storedHeight = static_cast<int32_t>(LittleEndian(data + 22, 4));
    const int64_t height = storedHeight < 0 ? -storedHeight : storedHeight;
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return std::nullopt;
    PlainBitmapLayout layout;
    layout.width = static_cast<int>(width);
    layout.height = static_cast<int>(height);
    layout.topDown = storedHeight < 0;
    layout.start = LittleEndian(data + 10, 4) != 0 ? LittleEndian(data + 10, 4) : 14ull + infoSize;
    layout.rowBytes = (static_cast<uint64_t>(layout.width) * 3 + 3) / 4 * 4;
    return layout;
}

namespace {

// The rows read at once when a bitmap is read from its file: a buffer small enough to come from the heap
// again each time rather than from fresh pages.
constexpr uint64_t kRowBufferBytes = 64 * 1024;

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

// The picture's row (0 at the top) that the file's row `row` holds; the other way round it is the same.
int64_t FlipRow(const PlainBitmapLayout& layout, int64_t row) {
    return layout.topDown ? row : layout.height - 1 - row;
}

const uint8_t* RowStart(const uint8_t* data, const PlainBitmapLayout& layout, int64_t y) {
    return data + layout.start + layout.rowBytes * static_cast<uint64_t>(FlipRow(layout, y));
}

}  // namespace

size_t PlainBitmapExtent(const uint8_t* header, size_t count) {
    const auto layout = ReadPlainBitmapLayout(header, count);
    return layout ? static_cast<size_t>(layout->Extent()) : 0;
}

bool ReadPlainBitmapRows(const PlainBitmapLayout& layout, const std::function<bool(uint8_t*, size_t)>& read,
                         uint32_t* pixels, size_t pitch) {
    const int64_t rowsAtOnce = static_cast<int64_t>(std::max<uint64_t>(1, kRowBufferBytes / layout.rowBytes));
    std::vector<uint8_t> buffer(static_cast<size_t>(layout.rowBytes * static_cast<uint64_t>(rowsAtOnce)));
    for (int64_t first = 0; first < layout.height; first += rowsAtOnce) {
        const int64_t rows = std::min<int64_t>(rowsAtOnce, layout.height - first);
        if (!read(buffer.data(), static_cast<size_t>(layout.rowBytes * static_cast<uint64_t>(rows))))
            return false;
        for (int64_t r = 0; r < rows; ++r) {
            const uint64_t y = static_cast<uint64_t>(FlipRow(layout, first + r));
            ConvertRow(buffer.data() + layout.rowBytes * static_cast<uint64_t>(r), layout.width,
                       pixels + y * pitch);
        }
    }
    return true;
}

std::optional<Frame> DecodePlainBitmap(const uint8_t* data, size_t size) {
    const auto layout = ReadPlainBitmapLayout(data, size);
    if (!layout || layout->Extent() > size) return std::nullopt;
    Frame frame(layout->width, layout->height);
    for (int64_t y = 0; y < layout->height; ++y)
        ConvertRow(RowStart(data, *layout, y), layout->width, frame.pixels.data() + y * layout->width);
    return frame;
}

bool ForEachPlainBitmapRow(const uint8_t* data, size_t size,
                           const std::function<void(int y, const uint32_t* row, int width)>& take) {
    const auto layout = ReadPlainBitmapLayout(data, size);
    if (!layout || layout->Extent() > size) return false;
    std::vector<uint32_t> row(static_cast<size_t>(layout->width));
    for (int64_t y = 0; y < layout->height; ++y) {
        ConvertRow(RowStart(data, *layout, y), layout->width, row.data());
        take(static_cast<int>(y), row.data(), static_cast<int>(layout->width));
    }
    return true;
}

}  // namespace pellavan
