#pragma once
#include <optional>
#include <string>

#include "platform/frame.h"

namespace pellavan {

// The most memory the JPEG decoder may take for a photo stored in several scans, which keeps every
// coefficient of the picture until the last scan: enough for any colour photo of the largest size allowed
// (three channels at full resolution, 192 MB), not for a four-channel one that size. And the most scans it
// reads.
constexpr long kJpegDecoderMemory = 208L << 20;
constexpr int kMostJpegScans = 100;

// Decodes a JPEG photo held in memory row by row into a PhotoCanvas, shrunk as it keeps photos. Nothing,
// and in `problem` why as a phrase to follow "it", for a file whose size is refused, that ends or breaks off
// inside its picture data, or that would need more than the limits above.
std::optional<Frame> DecodeJpegPhoto(const std::string& bytes, std::string& problem);

}  // namespace pellavan
