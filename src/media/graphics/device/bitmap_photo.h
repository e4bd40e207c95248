#pragma once
#include <optional>
#include <string>

#include "media/graphics/photo_facts.h"
#include "platform/frame.h"

namespace pellavan {

// Decodes a bitmap photo held in memory, whose header PhotoProblem has passed (`facts` is what it read),
// row by row into a PhotoCanvas, shrunk as it keeps photos. The common 24-bit layout is read straight from
// the bytes; SDL decodes every other one. Nothing, and in `problem` why as a phrase to follow "it", when
// it cannot be decoded.
std::optional<Frame> DecodeBitmapPhoto(const std::string& bytes, const PhotoFacts& facts,
                                       std::string& problem);

}  // namespace pellavan
