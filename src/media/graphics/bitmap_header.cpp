/*
 * Reads the little-endian fields of a bitmap header in either its 12-byte core form or a longer
 * form. It checks the claimed size and depth, and for uncompressed rows also checks the bytes the
 * pixels need against the file size. It returns a message, or an empty string when the file may be
 * decoded.
 */
#include "media/graphics/bitmap_header.h"

namespace pellavan {

uint32_t LittleEndian(const uint8_t* at, int bytes) {
    uint32_t value = 0;
    // Works from the highest byte down, shifting earlier ones up: the bytes 0x34 0x12 give 0x1234.
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | at[i];
    return value;
}

namespace {

struct Layout {
    int64_t width = 0, height = 0;
    uint32_t bitsPerPixel = 0, compression = 0, infoSize = 0, pixelOffset = 0;
};

bool IsUncompressed(uint32_t compression) {
    return compression == 0 || compression == 3;  // plain rows, or plain rows with colour masks
}

}  // namespace

std::string BitmapHeaderProblem(const uint8_t* header, size_t count, uint64_t fileSize) {
    if (count < 26 || header[0] != 'B' || header[1] != 'M') return "the file is not a bitmap";
    Layout bmp;
    bmp.pixelOffset = LittleEndian(header + 10, 4);
    bmp.infoSize = LittleEndian(header + 14, 4);
    if (bmp.infoSize == 12) {  // the old header with 16-bit sizes and no compression
        bmp.width = LittleEndian(header + 18, 2);
        bmp.height = LittleEndian(header + 20, 2);
        bmp.bitsPerPixel = LittleEndian(header + 24, 2);
    } else {
        if (count < kBitmapHeaderBytes || bmp.infoSize < 16) return "the bitmap header is cut short";
        // The cast through int32_t keeps a negative height (top-down rows) negative in the 64-bit
        // field.
        bmp.width = static_cast<int32_t>(LittleEndian(header + 18, 4));
        bmp.height = static_cast<int32_t>(LittleEndian(header + 22, 4));
        bmp.bitsPerPixel = LittleEndian(header + 28, 2);
        bmp.compression = bmp.infoSize >= 20 ? LittleEndian(header + 30, 4) : 0;
    }
    if (bmp.height < 0) bmp.height = -bmp.height;  // rows stored top to bottom
    const std::string size = std::to_string(bmp.width) + " x " + std::to_string(bmp.height);
    if (bmp.width <= 0 || bmp.height <= 0) return "the bitmap claims " + size + " pixels";
    // Each side is limited before the product is taken, and int64_t keeps 32767 x 32767 from
    // overflowing.
    if (bmp.width > kLargestPictureSide || bmp.height > kLargestPictureSide ||
        bmp.width * bmp.height > kLargestPicturePixels)
        return "the bitmap claims " + size + " pixels, more than a picture may have";
    switch (bmp.bitsPerPixel) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            break;
        default:
            return "the bitmap claims " + std::to_string(bmp.bitsPerPixel) + " bits per pixel";
    }
    if (!IsUncompressed(bmp.compression)) return "";  // run-length rows: only the limits bound them
    // Plain rows are padded to four bytes and must all be in the file.
    const uint64_t rowBytes = (static_cast<uint64_t>(bmp.width) * bmp.bitsPerPixel + 31) / 32 * 4;
    // A zero offset is read as pixels that follow the 14-byte file header and the info header
    // directly.
    const uint64_t start = bmp.pixelOffset != 0 ? bmp.pixelOffset : 14ull + bmp.infoSize;
    // Checking `start` first lets `fileSize - start` stay unsigned without wrapping, and it avoids
    // adding `start` to the pixel bytes.
    if (start > fileSize || rowBytes * static_cast<uint64_t>(bmp.height) > fileSize - start)
        return "the bitmap claims " + size + " pixels, more than its " + std::to_string(fileSize) +
               " bytes hold";
    return "";
}

}  // namespace pellavan
