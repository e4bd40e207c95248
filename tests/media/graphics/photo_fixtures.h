#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gif_lib.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>
// clang-format off
#include <jpeglib.h>
// clang-format on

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

// The bytes of a Windows bitmap of w x h, 24 or 32 bits a pixel, whose pixel (x, y) is colour(x, y).
inline std::string BitmapBytes(int w, int h, int bits, const std::function<uint32_t(int, int)>& colour) {
    SDL_Surface* rgb = MakeRgbSurface(w, h, colour);
    SDL_Surface* surface = bits == 24 ? rgb : SDL_ConvertSurfaceFormat(rgb, SDL_PIXELFORMAT_ARGB8888, 0);
    std::string bytes(static_cast<size_t>(w) * h * 4 + 4 * static_cast<size_t>(h) + 4096, '\0');
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_SaveBMP_RW(surface, out, 0);
    bytes.resize(static_cast<size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    if (surface != rgb) SDL_FreeSurface(surface);
    SDL_FreeSurface(rgb);
    return bytes;
}

// How MakeJpegWith stores its picture.
enum class JpegKind { Grey, Cmyk, Progressive, CmykProgressive };

// The bytes of a JPEG of w x h written by libjpeg itself: grey (colour(x, y) & 0xFF), CMYK (colour(x, y) as
// 0xCCMMYYKK, stored inverted as Adobe's programs do), progressive red, green and blue, or progressive CMYK.
inline std::string MakeJpegWith(JpegKind kind, int w, int h,
                                const std::function<uint32_t(int, int)>& colour) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    const bool cmyk = kind == JpegKind::Cmyk || kind == JpegKind::CmykProgressive;
    const int channels = kind == JpegKind::Grey ? 1 : cmyk ? 4 : 3;
    info.input_components = channels;
    info.in_color_space = kind == JpegKind::Grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    if (kind == JpegKind::Progressive || kind == JpegKind::CmykProgressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(w) * channels);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t c = colour(x, y);
            for (int k = 0; k < channels; ++k)
                row[static_cast<size_t>(x) * channels + k] =
                    static_cast<uint8_t>(c >> (8 * (channels - 1 - k)));
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

// The bytes of an 8-bit RGB PNG of w x h whose pixel (x, y) is colour(x, y), interlaced or not.
inline std::string MakePng(int w, int h, const std::function<uint32_t(int, int)>& colour, bool interlaced) {
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &bytes,
        [](png_structp p, png_bytep data, size_t count) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), count);
        },
        nullptr);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const int passes = png_set_interlace_handling(png);
    std::vector<uint8_t> row(static_cast<size_t>(w) * 3);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const uint32_t c = colour(x, y);
                row[x * 3] = static_cast<uint8_t>(c >> 16), row[x * 3 + 1] = static_cast<uint8_t>(c >> 8);
                row[x * 3 + 2] = static_cast<uint8_t>(c);
            }
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// One image of a GIF: its place on the screen, its size and the palette index of each pixel.
struct GifImage {
    int left = 0, top = 0, width = 0, height = 0;
    bool interlaced = false;
    std::function<int(int, int)> index;
};

// The bytes of a GIF89a with a global palette (a power of two in size), a screen of w x h and these images.
inline std::string MakeGif(int w, int h, const std::vector<uint32_t>& palette,
                           const std::vector<GifImage>& images) {
    std::string bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(
        &bytes,
        [](GifFileType* g, const GifByteType* data, int count) {
            static_cast<std::string*>(g->UserData)->append(reinterpret_cast<const char*>(data), count);
            return count;
        },
        &error);
    EGifSetGifVersion(gif, true);
    std::vector<GifColorType> colours;
    for (uint32_t c : palette)
        colours.push_back({static_cast<GifByteType>(c >> 16), static_cast<GifByteType>(c >> 8),
                           static_cast<GifByteType>(c)});
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
    EGifPutScreenDesc(gif, w, h, 8, 0, map);
    for (const GifImage& image : images) {
        EGifPutImageDesc(gif, image.left, image.top, image.width, image.height, image.interlaced, nullptr);
        std::vector<GifPixelType> line(static_cast<size_t>(image.width));
        // An interlaced image is written in the order its rows are stored: every 8th from 0, every 8th from
        // 4, every 4th from 2, every 2nd from 1.
        const std::vector<std::pair<int, int>> passes =
            image.interlaced ? std::vector<std::pair<int, int>>{{0, 8}, {4, 8}, {2, 4}, {1, 2}}
                             : std::vector<std::pair<int, int>>{{0, 1}};
        for (auto [start, step] : passes) {
            for (int y = start; y < image.height; y += step) {
                for (int x = 0; x < image.width; ++x) line[x] = static_cast<GifPixelType>(image.index(x, y));
                EGifPutLine(gif, line.data(), image.width);
            }
        }
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return bytes;
}

}  // namespace pellavan::testing
