/*
 * Builds an uncompressed 24-bit bitmap file in memory and writes it through the text context's
 * file functions, creating the target's folder first when it is missing.
 */
#include "media/graphics/bitmap_writer.h"

#include <cstdint>

#include "text/text_context.h"

namespace pellavan {

namespace {
void PutLittle(std::string& bytes, uint32_t value, int count) {
    // Writes the lowest byte first: 54 with a count of 4 gives the bytes 36 00 00 00.
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

// Cuts at the last slash of either kind, so a bare file name gives no folder and nothing is made.
std::string FolderOf(const std::string& path) {
    const size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
}
}  // namespace

std::string EncodeBitmap24(const Frame& frame) {
    // For example, a width of 5 needs 15 bytes, padded to 16.
    const uint32_t rowBytes = (static_cast<uint32_t>(frame.width) * 3 + 3) / 4 * 4;
    const uint32_t pixelBytes = rowBytes * static_cast<uint32_t>(frame.height);
    std::string bytes = "BM";
    // The 54 is the 14-byte file header plus the 40-byte info header written next.
    PutLittle(bytes, 54 + pixelBytes, 4);
    PutLittle(bytes, 0, 4);
    PutLittle(bytes, 54, 4);
    PutLittle(bytes, 40, 4);
    PutLittle(bytes, static_cast<uint32_t>(frame.width), 4);
    PutLittle(bytes, static_cast<uint32_t>(frame.height), 4);
    PutLittle(bytes, 1, 2);
    PutLittle(bytes, 24, 2);
    PutLittle(bytes, 0, 4);
    PutLittle(bytes, pixelBytes, 4);
    PutLittle(bytes, 2835, 4);  // 72 dots per inch
    PutLittle(bytes, 2835, 4);
    PutLittle(bytes, 0, 4);  // colours used
    PutLittle(bytes, 0, 4);  // important colours
    // Rows go bottom to top, matching the positive height written above.
    for (int y = frame.height - 1; y >= 0; --y) {
        for (int x = 0; x < frame.width; ++x) PutLittle(bytes, frame.At(x, y), 3);
        bytes.append(rowBytes - static_cast<uint32_t>(frame.width) * 3, '\0');
    }
    return bytes;
}

std::string WriteBitmapFile(TextContext& context, const std::string& path, const Frame& frame) {
    const std::string folder = FolderOf(path);
    if (!folder.empty() && !context.files.DirectoryExists(folder) && !context.files.CreateDirectory(folder))
        return "its folder cannot be made";
    const std::string bytes = EncodeBitmap24(frame);
    return context.files.ReplaceFile(path, [&bytes](TextStream& stream) { stream.Write(bytes); });
}

}  // namespace pellavan
