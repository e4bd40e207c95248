#pragma once
#include <optional>
#include <string>

#include "platform/frame.h"

namespace pellavan {

// The EXIF orientation (1 to 8) a JPEG's bytes carry, or 1 when they carry none.
int ExifOrientation(const std::string& bytes);

// Decodes a photo held in memory (JPEG, bitmap, GIF or PNG) with the library made for its format and turns
// it upright by its EXIF orientation. The bytes are judged first (PhotoProblem), so a refused file never
// reaches a decoder, and each decoder judges the size it reads itself again before it decodes a row. A
// photo of more than kLargestKeptPhotoPixels comes out shrunk by a whole factor.
std::optional<Frame> DecodePhoto(const std::string& bytes, std::string& problem);

// Reads and decodes the photo file at `diskPath`; matches PhotoLoader.
std::optional<Frame> LoadPhotoFile(const std::string& diskPath, std::string& problem);

}  // namespace pellavan
