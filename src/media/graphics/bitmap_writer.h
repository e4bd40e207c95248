#pragma once
#include <string>

#include "platform/frame.h"

namespace pellavan {

class TextContext;

// The bytes of a 24-bit Windows bitmap file of the frame (rows bottom to top, each padded to four bytes).
std::string EncodeBitmap24(const Frame& frame);

// Writes the frame as a 24-bit Windows bitmap at `path` (a game path), making its folder when missing and
// replacing the file whole. Returns "" when done, else why not.
std::string WriteBitmapFile(TextContext& context, const std::string& path, const Frame& frame);

}  // namespace pellavan
