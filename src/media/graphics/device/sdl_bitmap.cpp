#include "media/graphics/device/sdl_bitmap.h"

#include <cstring>
#include <vector>

#include "media/graphics/bitmap_header.h"
#include "media/graphics/plain_bitmap.h"
#include "media/media_context.h"
#include "text/data_file_reader.h"
#include "text/game_files.h"

namespace pellavan {

namespace {
void CopyPixels(SDL_Surface* surface, const SDL_Rect& area, Frame& frame);

struct RwCloser {
    void operator()(SDL_RWops* file) const { SDL_RWclose(file); }
};

// The bitmap's pixels as 0x00RRGGBB, from a decoder's surface of any layout.
std::optional<Frame> PixelsOf(SDL_Surface* raw, std::string& reason) {
    Frame frame(raw->w, raw->h);
    SurfacePtr view = ViewOfFrame(frame);
    SDL_SetSurfaceBlendMode(raw, SDL_BLENDMODE_NONE);
    if (!view || SDL_BlitSurface(raw, nullptr, view.get(), nullptr) != 0) {
        reason = SDL_GetError();
        return std::nullopt;
    }
    for (uint32_t& pixel : frame.pixels) pixel &= 0x00FFFFFFu;
    return frame;
}

// Decodes the bitmap at `diskPath` after its header has passed the size checks; nothing and `reason` else.
// The common layouts are read in one pass over the bytes their rows need; SDL decodes every other one.
std::optional<Frame> DecodeCheckedBitmap(const std::string& diskPath, std::string& reason) {
    std::unique_ptr<SDL_RWops, RwCloser> file(SDL_RWFromFile(diskPath.c_str(), "rb"));
    if (!file) {
        reason = SDL_GetError();
        return std::nullopt;
    }
    uint8_t header[kPlainBitmapHeaderBytes] = {};
    const size_t count = SDL_RWread(file.get(), header, 1, sizeof header);
    const Sint64 size = SDL_RWsize(file.get());
    reason = BitmapHeaderProblem(header, count, size < 0 ? 0 : static_cast<uint64_t>(size));
    if (!reason.empty() || SDL_RWseek(file.get(), 0, RW_SEEK_SET) != 0) return std::nullopt;
    if (const size_t extent = PlainBitmapExtent(header, count)) {
        std::vector<uint8_t> bytes(extent);
        if (SDL_RWread(file.get(), bytes.data(), 1, extent) == extent) {
            if (auto frame = DecodePlainBitmap(bytes.data(), bytes.size())) return frame;
        }
        if (SDL_RWseek(file.get(), 0, RW_SEEK_SET) != 0) return std::nullopt;
    }
    SurfacePtr raw(SDL_LoadBMP_RW(file.get(), 0));
    if (!raw) {
        reason = SDL_GetError();
        return std::nullopt;
    }
    return PixelsOf(raw.get(), reason);
}
}  // namespace

std::optional<LoadedBitmap> LoadBitmapFile(MediaContext& context, const std::string& path, bool quiet) {
    if (!PathFitsTheSystem(context, path)) return std::nullopt;
    std::string reason;
    if (auto pixels = DecodeCheckedBitmap(context.files.ToDiskPath(path), reason))
        return LoadedBitmap{std::move(*pixels)};
    if (!quiet) WarnData(context, path, "cannot load the picture: " + reason);
    return std::nullopt;
}

SurfacePtr ViewOfFrame(Frame& frame) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(frame.pixels.data(), frame.width, frame.height, 32,
                                                         frame.width * 4, SDL_PIXELFORMAT_XRGB8888));
}

SurfacePtr ConvertSurface(SDL_Surface* surface, uint32_t format) {
    return SurfacePtr(SDL_ConvertSurfaceFormat(surface, format, 0));
}

void SurfaceToFrame(SDL_Surface* surface, Frame& frame) {
    // Locking decodes an RLE surface; the callers pass plain ones, so this is only the formality.
    if (SDL_LockSurface(surface) != 0) return;
    if (frame.width != surface->w || frame.height != surface->h) frame = Frame(surface->w, surface->h);
    CopyPixels(surface, SDL_Rect{0, 0, surface->w, surface->h}, frame);
    SDL_UnlockSurface(surface);
}

void SurfaceAreasToFrame(SDL_Surface* surface, std::span<const FrameArea> areas, Frame& frame) {
    if (frame.width != surface->w || frame.height != surface->h) {
        SurfaceToFrame(surface, frame);
        return;
    }
    if (SDL_LockSurface(surface) != 0) return;
    const SDL_Rect bounds{0, 0, surface->w, surface->h};
    for (const FrameArea& area : areas) {
        const SDL_Rect wanted{area.x, area.y, area.w, area.h};
        SDL_Rect inside;
        if (SDL_IntersectRect(&wanted, &bounds, &inside)) CopyPixels(surface, inside, frame);
    }
    SDL_UnlockSurface(surface);
}

namespace {
// Copies `area` of the surface, which lies inside it, into the same place of a frame of its size.
void CopyPixels(SDL_Surface* surface, const SDL_Rect& area, Frame& frame) {
    const int bytesPerPixel = surface->format->BytesPerPixel;
    const auto* in = static_cast<const uint8_t*>(surface->pixels) +
                     static_cast<size_t>(area.y) * surface->pitch +
                     static_cast<size_t>(area.x) * bytesPerPixel;
    uint32_t* out = frame.pixels.data() + static_cast<size_t>(area.y) * frame.width + area.x;
    if (surface->format->format == SDL_PIXELFORMAT_XRGB8888 ||
        surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
        for (int y = 0; y < area.h; ++y, in += surface->pitch, out += frame.width) {
            const auto* row = reinterpret_cast<const uint32_t*>(in);
            for (int x = 0; x < area.w; ++x) out[x] = row[x] & 0x00FFFFFFu;
        }
        return;
    }
    SDL_ConvertPixels(area.w, area.h, surface->format->format, in, surface->pitch, SDL_PIXELFORMAT_XRGB8888,
                      out, frame.width * 4);
    for (int y = 0; y < area.h; ++y, out += frame.width) {
        for (int x = 0; x < area.w; ++x) out[x] &= 0x00FFFFFFu;
    }
}

}  // namespace

}  // namespace pellavan
