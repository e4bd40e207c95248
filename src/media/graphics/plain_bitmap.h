#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/frame.h"

namespace pellavan {

// The file header and the smallest info header with 32-bit sizes.
inline constexpr size_t kPlainBitmapHeaderBytes = 54;

// The bytes needed to read a bitmap file whose first `count` bytes are `header`: from the start of the
// file to the end of its last row, when the file has the layout DecodePlainBitmap reads; 0 otherwise.
size_t PlainBitmapExtent(const uint8_t* header, size_t count);

// Reads the common layout of a bitmap file held in memory in one pass: 24 bits per pixel, no compression,
// rows bottom to top or top to bottom. Nothing for any other layout, or for a file too short for its rows;
// the general decoder takes those.
std::optional<Frame> DecodePlainBitmap(const uint8_t* data, size_t size);

// Hands each row of a bitmap of that layout to `take`, top to bottom, as 0x00RRGGBB, without holding the
// picture; false, with no row handed, for any other layout or a file too short for its rows.
bool ForEachPlainBitmapRow(const uint8_t* data, size_t size,
                           const std::function<void(int y, const uint32_t* row, int width)>& take);

}  // namespace pellavan
