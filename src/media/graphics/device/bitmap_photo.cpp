/*
 * Turns bitmap bytes into a photo frame through a PhotoCanvas, row by row. DecodeBitmapPhoto first
 * tries the plain-row reader on the whole buffer and goes to SDL's loader when that reader
 * declines or gives no rows. ReadPlainBitmapPhoto streams rows from an open file and never falls
 * back itself. In both, the canvas is made on the first row delivered, at the size in `facts`.
 */
#include "media/graphics/device/bitmap_photo.h"

#include <SDL.h>

#include "media/graphics/device/sdl_bitmap.h"
#include "media/graphics/photo_canvas.h"
#include "media/graphics/plain_bitmap.h"

namespace pellavan {

namespace {

// SDL's own reading of the header must agree with the sizes that were judged, or nothing is taken.
std::optional<Frame> DecodeWithSdl(const std::string& bytes, const PhotoFacts& facts, std::string& problem) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // Passing 1 makes SDL close the memory source when loading ends, so it is not freed here.
    SurfacePtr raw(source ? SDL_LoadBMP_RW(source, 1) : nullptr);
    if (!raw || raw->w != facts.width || raw->h != facts.height) {
        problem = UndecodableProblem(PhotoFormat::Bitmap,
                                     raw ? "its rows do not match its header" : SDL_GetError());
        return std::nullopt;
    }
    // With blending off, the row blit copies pixels, alpha included, instead of mixing them into
    // the row.
    SDL_SetSurfaceBlendMode(raw.get(), SDL_BLENDMODE_NONE);
    PhotoCanvas canvas(raw->w, raw->h);
    // One reused one-row frame, seen as an SDL surface, converts each source row to the frame's
    // pixel format before it goes into the canvas.
    Frame row(raw->w, 1);
    SurfacePtr view = ViewOfFrame(row);
    for (int y = 0; y < raw->h; ++y) {
        SDL_Rect from{0, y, raw->w, 1};
        if (!view || SDL_BlitSurface(raw.get(), &from, view.get(), nullptr) != 0) {
            problem = UndecodableProblem(PhotoFormat::Bitmap, SDL_GetError());
            return std::nullopt;
        }
        canvas.Put(y, row.pixels.data(), row.width);
    }
    return canvas.Take();
}

}  // namespace

std::optional<Frame> DecodeBitmapPhoto(const std::string& bytes, const PhotoFacts& facts,
                                       std::string& problem) {
    std::optional<PhotoCanvas> canvas;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const bool plain = ForEachPlainBitmapRow(data, bytes.size(), [&](int y, const uint32_t* row, int width) {
        if (!canvas) canvas.emplace(static_cast<int>(facts.width), static_cast<int>(facts.height));
        canvas->Put(y, row, width);
    });
    return plain && canvas ? canvas->Take() : DecodeWithSdl(bytes, facts, problem);
}

std::optional<Frame> ReadPlainBitmapPhoto(std::FILE* file, const std::string& head, const PhotoFacts& facts,
                                          std::string& problem) {
    std::optional<PhotoCanvas> canvas;
    const auto* header = reinterpret_cast<const uint8_t*>(head.data());
    const PlainBitmapRead read =
        ReadPlainBitmapRows(file, header, head.size(), [&](int y, const uint32_t* row, int width) {
            if (!canvas) canvas.emplace(static_cast<int>(facts.width), static_cast<int>(facts.height));
            canvas->Put(y, row, width);
        });
    // Only a file that ends early sets `problem`; for another layout, `problem` is left as it was.
    if (read == PlainBitmapRead::CutShort) problem = kPhotoCutShort;
    if (read != PlainBitmapRead::Done || !canvas) return std::nullopt;
    return canvas->Take();
}

}  // namespace pellavan
