#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace pellavan {

// The largest picture the game loads: frame coordinates are 16-bit, and one plain copy stays near 128 MB.
constexpr int64_t kLargestPictureSide = 32767;
constexpr int64_t kLargestPicturePixels = int64_t{1} << 25;

// The unsigned number stored in `bytes` bytes at `at`, lowest byte first, as bitmap files store them.
uint32_t LittleEndian(const uint8_t* at, int bytes);

// The bytes a bitmap file's header needs to be judged.
constexpr size_t kBitmapHeaderBytes = 34;

// Checks a bitmap file's header (its first `count` bytes) against the file's size and the limits above, so
// that no decoder is asked for more memory than the file can fill. Returns why the file cannot be a
// picture the game loads, or "" when it may be decoded.
std::string BitmapHeaderProblem(const uint8_t* header, size_t count, uint64_t fileSize);

}  // namespace pellavan
