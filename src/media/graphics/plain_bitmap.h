#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/frame.h"

namespace pellavan {

// The file header and the smallest info header with 32-bit sizes.
inline constexpr size_t kPlainBitmapHeaderBytes = 54;

// Where the rows of a bitmap file of the common layout lie: 24 bits per pixel, no compression.
struct PlainBitmapLayout {
    int width = 0, height = 0;
    bool topDown = false;
    uint64_t start = 0, rowBytes = 0;  // the first row's offset in the file; a row with its padding
    uint64_t Extent() const { return start + rowBytes * static_cast<uint64_t>(height); }
};

// The layout of a bitmap file whose first `count` bytes are `header`, when it is the common one.
std::optional<PlainBitmapLayout> ReadPlainBitmapLayout(const uint8_t* header, size_t count);

// The bytes needed to read a bitmap file whose first `count` bytes are `header`: from the start of the
// file to the end of its last row, when the file has the layout DecodePlainBitmap reads; 0 otherwise.
size_t PlainBitmapExtent(const uint8_t* header, size_t count);

// Reads the rows of a bitmap of `layout` in the order the file holds them, a few at a time through
// `read` (which fills its buffer with the file's next bytes, from the first row on, or says false), into
// `pixels` as 0x00RRGGBB, top row first, `pitch` pixels apart. False when a read fails.
bool ReadPlainBitmapRows(const PlainBitmapLayout& layout, const std::function<bool(uint8_t*, size_t)>& read,
                         uint32_t* pixels, size_t pitch);

// Reads the common layout of a bitmap file held in memory in one pass: 24 bits per pixel, no compression,
// rows bottom to top or top to bottom. Nothing for any other layout, or for a file too short for its rows;
// the general decoder takes those.
std::optional<Frame> DecodePlainBitmap(const uint8_t* data, size_t size);

// Hands each row of a bitmap of that layout to `take`, top to bottom, as 0x00RRGGBB, without holding the
// picture; false, with no row handed, for any other layout or a file too short for its rows.
bool ForEachPlainBitmapRow(const uint8_t* data, size_t size,
                           const std::function<void(int y, const uint32_t* row, int width)>& take);

}  // namespace pellavan
