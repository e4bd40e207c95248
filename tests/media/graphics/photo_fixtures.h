#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <functional>
#include <string>

#include "media/graphics/bitmap_fixtures.h"

namespace pellavan::testing {

// The bytes of a JPEG of w x h whose pixel (x, y) is colour(x, y), 0x00RRGGBB, at high quality.
inline std::string MakeJpeg(int w, int h, const std::function<uint32_t(int, int)>& colour) {
    SDL_Surface* surface = MakeRgbSurface(w, h, colour);
    std::string bytes(static_cast<size_t>(w) * h * 3 + 4096, '\0');
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    IMG_SaveJPG_RW(surface, out, 0, 95);
    bytes.resize(static_cast<size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return bytes;
}

// The JPEG with an EXIF segment that holds only the orientation tag, put right after its start marker.
inline std::string WithExifOrientation(const std::string& jpeg, int orientation) {
    // "Exif", then a little-endian TIFF header, one directory of one entry (0x0112, SHORT, 1, value), no
    // next.
    std::string exif("Exif\0\0II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0", 24);
    exif += static_cast<char>(orientation);
    exif += std::string(7, '\0');
    const size_t length = exif.size() + 2;
    std::string segment = "\xFF\xE1";
    segment += static_cast<char>(length >> 8);
    segment += static_cast<char>(length & 0xFF);
    return jpeg.substr(0, 2) + segment + exif + jpeg.substr(2);
}

// The first 33 bytes of a PNG that claims w x h pixels: its signature and header chunk, nothing after.
inline std::string PngHeader(uint32_t w, uint32_t h) {
    std::string bytes("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
    for (uint32_t value : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(value >> shift & 0xFF);
    return bytes + std::string("\x08\x02\0\0\0\0\0\0\0", 9);  // the header's checksum is not checked here
}

// The end chunk of a PNG.
inline std::string PngEnd() {
    return std::string("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
}

}  // namespace pellavan::testing
