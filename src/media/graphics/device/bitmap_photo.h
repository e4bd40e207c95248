#pragma once
#include <cstdio>
#include <optional>
#include <string>

#include "media/graphics/photo_facts.h"
#include "platform/frame.h"

namespace pellavan {

// Decodes a bitmap photo held in memory, whose header PhotoProblem has passed (`facts` is what it read),
// row by row into a PhotoCanvas, shrunk as it keeps photos. The common layouts are read straight from
// the bytes; SDL decodes every other one. Nothing, and in `problem` why as a phrase to follow "it", when
// it cannot be decoded.
std::optional<Frame> DecodeBitmapPhoto(const std::string& bytes, const PhotoFacts& facts,
                                       std::string& problem);

// Reads a bitmap photo of a common layout (as DecodePlainBitmap reads) from its open file, a band of rows
// at a time, into a PhotoCanvas; `head` is the file's first bytes and `facts` what BitmapPhotoProblem
// made of them. Nothing with `problem` empty for another layout, which is decoded from memory instead;
// nothing with `problem` set when the file ends before its rows do.
std::optional<Frame> ReadPlainBitmapPhoto(std::FILE* file, const std::string& head, const PhotoFacts& facts,
                                          std::string& problem);

}  // namespace pellavan
