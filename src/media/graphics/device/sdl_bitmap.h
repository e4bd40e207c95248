#pragma once
#include <SDL.h>

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/frame.h"
#include "platform/frame_source.h"

namespace pellavan {

class MediaContext;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A bitmap file read into memory as a plain copy of its pixels.
struct LoadedBitmap {
    Frame pixels;
};

// Reads the bitmap file at `path` (a game path, mapped onto the disk by the file layer). Nothing when the
// file is missing, not a bitmap, or its header claims more pixels than the file or a picture may hold;
// then one warning names the file and the reason, unless `quiet`.
std::optional<LoadedBitmap> LoadBitmapFile(MediaContext& context, const std::string& path,
                                           bool quiet = false);

// The same bitmap read straight into a surface of SDL_PIXELFORMAT_XRGB8888, 0x00RRGGBB per pixel, without
// a copy of its pixels on the way; nothing, and the warning, as LoadBitmapFile.
SurfacePtr LoadBitmapSurface(MediaContext& context, const std::string& path, bool quiet = false);

// The surface's pixels as 0x00RRGGBB into `frame`, resized to the surface.
void SurfaceToFrame(SDL_Surface* surface, Frame& frame);
// The same for `areas` of the surface alone, into a frame of its size that holds the rest already; a
// frame of another size gets all of the surface.
void SurfaceAreasToFrame(SDL_Surface* surface, std::span<const FrameArea> areas, Frame& frame);

// A surface over the frame's own pixels, without copying them; it must not outlive the frame's storage.
SurfacePtr ViewOfFrame(Frame& frame);

// A surface of `format` with the bitmap's pixels, or nothing.
SurfacePtr ConvertSurface(SDL_Surface* surface, uint32_t format);

}  // namespace pellavan
