#pragma once
#include <optional>
#include <string>

#include "platform/frame.h"

namespace pellavan {

// Decodes a PNG photo held in memory row by row (an interlaced one pass by pass) into a PhotoCanvas, shrunk
// as it keeps photos; transparency is dropped. Nothing, and in `problem` why as a phrase to follow "it", for
// a file whose size is refused or that is damaged.
std::optional<Frame> DecodePngPhoto(const std::string& bytes, std::string& problem);

}  // namespace pellavan
