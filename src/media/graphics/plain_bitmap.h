#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>

#include "platform/frame.h"

namespace pellavan {

// The file header, the smallest info header with 32-bit sizes and the three colour masks that may follow
// it: enough of a file to tell whether it has the plain layout.
inline constexpr size_t kPlainBitmapHeaderBytes = 66;

// The bytes needed to read a bitmap file whose first `count` bytes are `header`: from the start of the
// file to the end of its last row, when the file has the layout DecodePlainBitmap reads; 0 otherwise.
size_t PlainBitmapExtent(const uint8_t* header, size_t count);

// Reads the common layouts of a bitmap file held in memory in one pass: 24 or 32 bits per pixel, no
// compression (or, at 32 bits, colour masks of whole bytes), rows bottom to top or top to bottom. Nothing
// for any other layout, or for a file too short for its rows; the general decoder takes those.
std::optional<Frame> DecodePlainBitmap(const uint8_t* data, size_t size);

// Takes one row of a bitmap as 0x00RRGGBB.
using PlainBitmapRowTaker = std::function<void(int y, const uint32_t* row, int width)>;

// Hands each row of a bitmap of that layout to `take`, top to bottom, without holding the picture; false,
// with no row handed, for any other layout or a file too short for its rows.
bool ForEachPlainBitmapRow(const uint8_t* data, size_t size, const PlainBitmapRowTaker& take);

// How reading a bitmap's rows from its file went.
enum class PlainBitmapRead { OtherLayout, Done, CutShort };

// Hands each row of the bitmap file `file`, whose first `count` bytes are `header`, to `take` in the order
// the file stores them, reading a band of rows at a time so that the file is never held whole. Nothing is
// read for another layout; a file that ends before its last row stops there.
PlainBitmapRead ReadPlainBitmapRows(std::FILE* file, const uint8_t* header, size_t count,
                                    const PlainBitmapRowTaker& take);

// A file read through callers' own calls: `seek` goes to a byte offset, `read` fills its buffer with the
// bytes that follow; each says false when it cannot.
struct PlainBitmapFile {
    std::function<bool(uint64_t offset)> seek;
    std::function<bool(uint8_t* into, size_t size)> read;
};
PlainBitmapRead ReadPlainBitmapRows(const PlainBitmapFile& file, const uint8_t* header, size_t count,
                                    const PlainBitmapRowTaker& take);

// The width and height of a bitmap whose first `count` bytes are `header`, when it has a layout
// ReadPlainBitmapRows reads.
struct PlainBitmapSize {
    int width = 0, height = 0;
};
std::optional<PlainBitmapSize> PlainBitmapSizeOf(const uint8_t* header, size_t count);

}  // namespace pellavan
