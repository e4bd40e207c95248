#include "media/graphics/device/sdl_bitmap.h"

#include <cstring>

#include "text/data_file_reader.h"
#include "media/media_context.h"

namespace pellavan {

namespace {
void CopyPixels(SDL_Surface* surface, Frame& frame);
}  // namespace

std::optional<LoadedBitmap> LoadBitmapFile(MediaContext& context, const std::string& path, bool quiet) {
    const std::string diskPath = context.files.ToDiskPath(path);
    SurfacePtr raw(SDL_LoadBMP(diskPath.c_str()));
    std::string reason;
    if (!raw) {
        reason = SDL_GetError();
    } else if (raw->w <= 0 || raw->h <= 0) {
        reason = "the bitmap has no pixels";
    } else {
        SurfacePtr surface = ConvertSurface(raw.get(), SDL_PIXELFORMAT_XRGB8888);
        if (surface) {
            LoadedBitmap bitmap;
            SurfaceToFrame(surface.get(), bitmap.pixels);
            bitmap.surface = std::move(surface);
            return bitmap;
        }
        reason = SDL_GetError();
    }
    if (!quiet) WarnData(context, path, "cannot load the picture: " + reason);
    return std::nullopt;
}

SurfacePtr ConvertSurface(SDL_Surface* surface, uint32_t format) {
    return SurfacePtr(SDL_ConvertSurfaceFormat(surface, format, 0));
}

void SurfaceToFrame(SDL_Surface* surface, Frame& frame) {
    // Locking decodes an RLE surface; the callers pass plain ones, so this is only the formality.
    if (SDL_LockSurface(surface) != 0) return;
    CopyPixels(surface, frame);
    SDL_UnlockSurface(surface);
}

namespace {
void CopyPixels(SDL_Surface* surface, Frame& frame) {
    if (frame.width != surface->w || frame.height != surface->h) frame = Frame(surface->w, surface->h);
    const int width = surface->w;
    uint32_t* out = frame.pixels.data();
    if (surface->format->format == SDL_PIXELFORMAT_XRGB8888 || surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
        const auto* row = static_cast<const uint8_t*>(surface->pixels);
        for (int y = 0; y < surface->h; ++y, row += surface->pitch, out += width) {
            const auto* in = reinterpret_cast<const uint32_t*>(row);
            for (int x = 0; x < width; ++x) out[x] = in[x] & 0x00FFFFFFu;
        }
        return;
    }
    SDL_ConvertPixels(width, surface->h, surface->format->format, surface->pixels, surface->pitch,
                      SDL_PIXELFORMAT_XRGB8888, out, width * 4);
    for (uint32_t& pixel : frame.pixels) pixel &= 0x00FFFFFFu;
}

}  // namespace

}  // namespace pellavan
