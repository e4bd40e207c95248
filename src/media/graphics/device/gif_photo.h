#pragma once
#include <optional>
#include <string>

#include "platform/frame.h"

namespace pellavan {

// Decodes a GIF photo held in memory: its first image, at that image's own size, row by row into a
// PhotoCanvas, shrunk as it keeps photos. The image's size is judged before a row is read. Nothing, and in
// `problem` why as a phrase to follow "it", for a file whose image is refused or that is damaged.
std::optional<Frame> DecodeGifPhoto(const std::string& bytes, std::string& problem);

}  // namespace pellavan
