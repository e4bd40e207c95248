#include "media/graphics/device/sdl_bitmap.h"

#include <cstring>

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

// Where a decoded bitmap goes: a Frame, or a surface of SDL_PIXELFORMAT_XRGB8888.
template <typename Pixels>
struct Target;

template <>
struct Target<Frame> {
    static std::optional<Frame> Make(int w, int h) { return Frame(w, h); }
    static uint32_t* Rows(Frame& frame) { return frame.pixels.data(); }
    static size_t Pitch(const Frame& frame) { return static_cast<size_t>(frame.width); }
    static std::optional<Frame> FromFrame(Frame&& frame, std::string&) { return std::move(frame); }
};

template <>
struct Target<SurfacePtr> {
    static std::optional<SurfacePtr> Make(int w, int h) {
        SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_XRGB8888));
        if (!surface) return std::nullopt;
        return surface;
    }
    static uint32_t* Rows(SurfacePtr& surface) { return static_cast<uint32_t*>(surface->pixels); }
    static size_t Pitch(const SurfacePtr& surface) { return static_cast<size_t>(surface->pitch) / 4; }
    static std::optional<SurfacePtr> FromFrame(Frame&& frame, std::string& reason) {
        SurfacePtr view = ViewOfFrame(frame);
        SurfacePtr surface = view ? ConvertSurface(view.get(), SDL_PIXELFORMAT_XRGB8888) : nullptr;
        if (!surface) {
            reason = SDL_GetError();
            return std::nullopt;
        }
        return surface;
    }
};

// Reads the rows of a bitmap of a common layout from `file`, whose first `count` bytes are `header`, into
// new pixels; nothing for another layout or a file that ends before its last row.
template <typename Pixels>
std::optional<Pixels> ReadPlainRows(SDL_RWops* file, const uint8_t* header, size_t count) {
    const auto size = PlainBitmapSizeOf(header, count);
    if (!size) return std::nullopt;
    auto pixels = Target<Pixels>::Make(size->width, size->height);
    if (!pixels) return std::nullopt;
    uint32_t* rows = Target<Pixels>::Rows(*pixels);
    const size_t pitch = Target<Pixels>::Pitch(*pixels);
    const PlainBitmapFile calls{
        [file](uint64_t offset) { return SDL_RWseek(file, static_cast<Sint64>(offset), RW_SEEK_SET) >= 0; },
        [file](uint8_t* into, size_t bytes) { return SDL_RWread(file, into, 1, bytes) == bytes; }};
    const auto put = [&](int y, const uint32_t* row, int width) {
        std::memcpy(rows + static_cast<size_t>(y) * pitch, row, static_cast<size_t>(width) * sizeof *row);
    };
    if (ReadPlainBitmapRows(calls, header, count, put) != PlainBitmapRead::Done) return std::nullopt;
    return pixels;
}

// Decodes the bitmap at `diskPath` after its header has passed the size checks; nothing and `reason` else.
// The common layouts are read straight into the pixels a few rows at a time; SDL decodes every other one.
template <typename Pixels>
std::optional<Pixels> DecodeCheckedBitmap(const std::string& diskPath, std::string& reason) {
    std::unique_ptr<SDL_RWops, RwCloser> file(SDL_RWFromFile(diskPath.c_str(), "rb"));
    if (!file) {
        reason = SDL_GetError();
        return std::nullopt;
    }
    uint8_t header[kPlainBitmapHeaderBytes] = {};
    const size_t count = SDL_RWread(file.get(), header, 1, sizeof header);
    const Sint64 size = SDL_RWsize(file.get());
    reason = BitmapHeaderProblem(header, count, size < 0 ? 0 : static_cast<uint64_t>(size));
    if (!reason.empty()) return std::nullopt;
    if (auto pixels = ReadPlainRows<Pixels>(file.get(), header, count)) return pixels;
    if (SDL_RWseek(file.get(), 0, RW_SEEK_SET) != 0) return std::nullopt;
    SurfacePtr raw(SDL_LoadBMP_RW(file.get(), 0));
    if (!raw) {
        reason = SDL_GetError();
        return std::nullopt;
    }
    auto frame = PixelsOf(raw.get(), reason);
    if (!frame) return std::nullopt;
    return Target<Pixels>::FromFrame(std::move(*frame), reason);
}

// Decodes the bitmap at the game path `path`; nothing, with one warning naming the file unless `quiet`.
template <typename Pixels>
std::optional<Pixels> DecodeBitmap(MediaContext& context, const std::string& path, bool quiet) {
    if (!PathFitsTheSystem(context, path)) return std::nullopt;
    std::string reason;
    if (auto pixels = DecodeCheckedBitmap<Pixels>(context.files.ToDiskPath(path), reason)) return pixels;
    if (!quiet) WarnData(context, path, "cannot load the picture: " + reason);
    return std::nullopt;
}
}  // namespace

std::optional<LoadedBitmap> LoadBitmapFile(MediaContext& context, const std::string& path, bool quiet) {
    if (auto pixels = DecodeBitmap<Frame>(context, path, quiet)) return LoadedBitmap{std::move(*pixels)};
    return std::nullopt;
}

SurfacePtr LoadBitmapSurface(MediaContext& context, const std::string& path, bool quiet) {
    auto surface = DecodeBitmap<SurfacePtr>(context, path, quiet);
    return surface ? std::move(*surface) : nullptr;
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
