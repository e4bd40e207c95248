#pragma once
#include <cstdint>
#include <string>

namespace pellavan {

// The picture formats a photo may come in.
enum class PhotoFormat { Unknown, Jpeg, Bitmap, Gif, Png };

// What a photo file's own bytes say before it is decoded.
struct PhotoFacts {
    PhotoFormat format = PhotoFormat::Unknown;
    int64_t width = 0;
    int64_t height = 0;
};

// The largest photo file read into memory at all.
constexpr uint64_t kLargestPhotoFileBytes = uint64_t{128} << 20;

// Judges a photo file from its bytes: its format, its size in pixels (for a GIF, its first image's own
// size, which is what a decoder makes), and for a JPEG whether the file
// holds the whole picture (a decoder would fill a cut-short one with grey and say nothing). Returns why
// the file cannot be a photo the wizard takes, as a phrase to follow "it", or "" when it may be decoded.
// A photo larger than a picture may be (16-bit coordinates, about 128 MB of pixels) is refused here, so
// no decoder is ever asked for that memory.
std::string PhotoProblem(const std::string& bytes, PhotoFacts& facts);

// Judges a bitmap photo as PhotoProblem does, from the file's first bytes (kPlainBitmapHeaderBytes of them,
// or the whole file when it is shorter) and its size, so that the file need not be held to be judged.
std::string BitmapPhotoProblem(const std::string& head, uint64_t fileSize, PhotoFacts& facts);

// The phrase for a photo whose file ends before its picture does.
inline constexpr const char* kPhotoCutShort = "is cut short: the file ends before the picture does";

// Why a photo of width x height pixels cannot be taken, as a phrase to follow "it", or "" when it can.
// Each decoder asks this again of the size it read itself, before it decodes a row.
std::string PhotoSizeProblem(int64_t width, int64_t height);

// "JPEG", "bitmap", "GIF" or "PNG".
const char* PhotoFormatName(PhotoFormat format);

// The phrase for a photo its decoder gave up on, with the decoder's reason.
std::string UndecodableProblem(PhotoFormat format, const std::string& reason);

}  // namespace pellavan
