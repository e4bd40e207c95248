#include "media/graphics/photo_facts.h"

#include <algorithm>
#include <cstdlib>

#include "media/graphics/bitmap_header.h"

namespace pellavan {

namespace {

uint32_t Byte(const std::string& bytes, size_t at) {
    return static_cast<uint8_t>(bytes[at]);
}
uint32_t Big16(const std::string& bytes, size_t at) {
    return Byte(bytes, at) << 8 | Byte(bytes, at + 1);
}
uint32_t Little16(const std::string& bytes, size_t at) {
    return Byte(bytes, at + 1) << 8 | Byte(bytes, at);
}
uint32_t Little32(const std::string& bytes, size_t at) {
    return Little16(bytes, at + 2) << 16 | Little16(bytes, at);
}
uint32_t Big32(const std::string& bytes, size_t at) {
    return Big16(bytes, at) << 16 | Big16(bytes, at + 2);
}

bool StartsWith(const std::string& bytes, const std::string& magic) {
    return bytes.rfind(magic, 0) == 0;
}

bool IsFrameHeader(uint32_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the JPEG's marker segments to its frame header, then makes sure the picture's end marker follows
// the first scan. Inside scan data 0xFF is always followed by 0x00 or a restart marker, so 0xFF 0xD9 there
// can only be the end.
std::string JpegProblem(const std::string& bytes, PhotoFacts& facts) {
    size_t at = 2;
    bool sized = false;
    while (true) {
        while (at < bytes.size() && Byte(bytes, at) != 0xFF) ++at;
        while (at < bytes.size() && Byte(bytes, at) == 0xFF) ++at;
        if (at >= bytes.size()) return kPhotoCutShort;
        const uint32_t marker = Byte(bytes, at++);
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;
        if (marker == 0xD9) return "ends before its picture starts";
        if (at + 2 > bytes.size()) return kPhotoCutShort;
        const size_t length = Big16(bytes, at);
        if (length < 2 || at + length > bytes.size()) return kPhotoCutShort;
        if (IsFrameHeader(marker) && length >= 7 && !sized) {
            facts.height = Big16(bytes, at + 3);
            facts.width = Big16(bytes, at + 5);
            sized = true;
        }
        if (marker == 0xDA) {
            if (!sized) return "has no frame header before its picture data";
            return bytes.find("\xFF\xD9", at + length) == std::string::npos ? kPhotoCutShort : "";
        }
        at += length;
    }
}

// Every chunk must lie inside the file up to the end chunk: the decoder reads a chunk that claims more bytes
// than are there by checksumming whatever it gets, for as long as the claim says.
std::string PngProblem(const std::string& bytes, PhotoFacts& facts) {
    if (bytes.size() < 24 || bytes.compare(12, 4, "IHDR") != 0) return "has no PNG header";
    facts.width = Big32(bytes, 16);
    facts.height = Big32(bytes, 20);
    for (size_t at = 8; at + 12 <= bytes.size();) {
        const uint64_t length = Big32(bytes, at);
        if (length > bytes.size() - at - 12) break;
        if (bytes.compare(at + 4, 4, "IEND") == 0) return "";
        at += 12 + length;
    }
    return kPhotoCutShort;
}

// The photo is the GIF's first image, at that image's own size; the screen size around it is never made.
std::string GifProblem(const std::string& bytes, PhotoFacts& facts) {
    if (bytes.size() < 13) return kPhotoCutShort;
    size_t at = 13;
    if (Byte(bytes, 10) & 0x80) at += 3u << ((Byte(bytes, 10) & 7) + 1);
    while (at < bytes.size()) {
        const uint32_t block = Byte(bytes, at);
        if (block == ',') {
            if (at + 9 > bytes.size()) return kPhotoCutShort;
            facts.width = Little16(bytes, at + 5);
            facts.height = Little16(bytes, at + 7);
            return "";
        }
        if (block != '!' || at + 2 >= bytes.size()) return block == ';' ? "holds no image" : kPhotoCutShort;
        at += 2;  // the extension's label, then its sub-blocks up to an empty one
        while (at < bytes.size() && Byte(bytes, at) != 0) at += Byte(bytes, at) + 1;
        ++at;
    }
    return kPhotoCutShort;
}

// The bitmap header is judged as the game's own pictures are; its size is read only once it has passed.
std::string BitmapProblem(const std::string& bytes, uint64_t fileSize, PhotoFacts& facts) {
    const auto* header = reinterpret_cast<const uint8_t*>(bytes.data());
    const std::string problem =
        BitmapHeaderProblem(header, std::min(bytes.size(), kBitmapHeaderBytes), fileSize);
    if (!problem.empty()) return "is not a usable bitmap: " + problem;
    if (Little16(bytes, 14) == 12) {
        facts.width = Little16(bytes, 18);
        facts.height = Little16(bytes, 20);
    } else {
        facts.width = static_cast<int32_t>(Little32(bytes, 18));
        facts.height = std::abs(int64_t{static_cast<int32_t>(Little32(bytes, 22))});
    }
    return "";
}

}  // namespace

std::string BitmapPhotoProblem(const std::string& head, uint64_t fileSize, PhotoFacts& facts) {
    facts = PhotoFacts{};
    facts.format = PhotoFormat::Bitmap;
    if (fileSize > kLargestPhotoFileBytes) return "is larger than a photo file may be (128 MB)";
    const std::string problem = BitmapProblem(head, fileSize, facts);
    return problem.empty() ? PhotoSizeProblem(facts.width, facts.height) : problem;
}

std::string PhotoSizeProblem(int64_t width, int64_t height) {
    const std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
    if (width <= 0 || height <= 0) return "claims to be " + size;
    if (width > kLargestPictureSide || height > kLargestPictureSide || width * height > kLargestPicturePixels)
        return "is " + size + ", too large: a photo may have at most " + std::to_string(kLargestPictureSide) +
               " pixels a side and " + std::to_string(kLargestPicturePixels) + " pixels in all";
    return "";
}

std::string PhotoProblem(const std::string& bytes, PhotoFacts& facts) {
    facts = PhotoFacts{};
    if (bytes.empty()) return "is empty";
    if (bytes.size() > kLargestPhotoFileBytes) return "is larger than a photo file may be (128 MB)";
    std::string problem;
    if (StartsWith(bytes, "\xFF\xD8")) {
        facts.format = PhotoFormat::Jpeg;
        problem = JpegProblem(bytes, facts);
    } else if (StartsWith(bytes, "\x89PNG\r\n\x1A\n")) {
        facts.format = PhotoFormat::Png;
        problem = PngProblem(bytes, facts);
    } else if (StartsWith(bytes, "GIF87a") || StartsWith(bytes, "GIF89a")) {
        facts.format = PhotoFormat::Gif;
        problem = GifProblem(bytes, facts);
    } else if (StartsWith(bytes, "BM")) {
        return BitmapPhotoProblem(bytes, bytes.size(), facts);
    } else {
        return "is not a JPEG, bitmap, GIF or PNG picture";
    }
    return problem.empty() ? PhotoSizeProblem(facts.width, facts.height) : problem;
}

const char* PhotoFormatName(PhotoFormat format) {
    switch (format) {
        case PhotoFormat::Jpeg:
            return "JPEG";
        case PhotoFormat::Bitmap:
            return "bitmap";
        case PhotoFormat::Gif:
            return "GIF";
        case PhotoFormat::Png:
            return "PNG";
        case PhotoFormat::Unknown:
            break;
    }
    return "unknown";
}

std::string UndecodableProblem(PhotoFormat format, const std::string& reason) {
    return std::string("cannot be decoded as a ") + PhotoFormatName(format) + " picture (" + reason + ")";
}

}  // namespace pellavan
