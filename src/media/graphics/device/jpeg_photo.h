#pragma once
#include <cstdio>
#include <optional>
#include <string>

#include "platform/frame.h"

namespace pellavan {

// The most memory the JPEG decoder may take for a photo stored in several scans, which keeps every
// coefficient of the picture until the last scan: enough for a colour photo of the largest size allowed
// with its colour at half resolution each way, as cameras store it (101 MB), or for one of about 24 million
// pixels with full-resolution colour; not for larger ones, which would take the wizard past 250 MB. And
// the most scans it reads.
constexpr long kJpegDecoderMemory = 144L << 20;
constexpr int kMostJpegScans = 100;

// Decodes a JPEG photo held in memory row by row into a PhotoCanvas, shrunk as it keeps photos. Nothing,
// and in `problem` why as a phrase to follow "it", for a file whose size is refused, that ends or breaks off
// inside its picture data, or that would need more than the limits above.
std::optional<Frame> DecodeJpegPhoto(const std::string& bytes, std::string& problem);
// The same from an open file, read as the decoder goes, so the file is never held in memory whole.
std::optional<Frame> DecodeJpegPhotoFile(std::FILE* file, std::string& problem);

}  // namespace pellavan
