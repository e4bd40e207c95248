/*
 * Turns a list of coloured shapes into one ARGB picture and later blends that picture onto a
 * target surface. DrawShapesSurface first lets a software renderer paint each distinct vertex
 * colour as an opaque number of its own on a screen-sized scratch surface, so the renderer alone
 * decides which pixels are covered. It then crops to the covered pixels and swaps each number for
 * its colour multiplied by its alpha. BlendShapesSurface clips part of that picture to the target
 * and, per pixel, adds the colour to (255 - alpha) / 255 of the target. XRGB8888 targets go a row
 * at a time; 16-bit ones go through SDL's format functions.
 */
#include "media/graphics/device/shapes_picture.h"

#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "media/graphics/device/coloured_primitives.h"

namespace pellavan {

namespace {

// Colour numbers live in the low 24 bits of an opaque ARGB pixel, so this is both the highest
// number and the mask that reads one back.
constexpr uint32_t kMostColours = 0xFFFFFF;

struct RendererDeleter {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};

// Multiplies two 0..255 values and scales the product back to 0..255, rounded down: Times(200,
// 128) is 25600 / 255, so 100.
unsigned Times(unsigned a, unsigned b) {
    return a * b / 255;
}

// Reads the pixel as 32 bits at row y, so it fits only the ARGB8888 surfaces made here and 32-bit
// targets.
uint32_t& PixelAt(SDL_Surface* surface, int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch)[x];
}

// The shapes drawn on a screen-sized surface, each colour as a number of its own in `colours` (from 1),
// opaque and unblended: the renderer then covers the same pixels as it does with the real colours, since
// the primitives it treats as one rectangle (alike colours) stay alike.
SurfacePtr NumberShapes(std::span<const ColouredShapes> shapes, std::vector<uint32_t>& colours) {
    SurfacePtr numbers(
        SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 0, SDL_PIXELFORMAT_ARGB8888));
    if (!numbers) return nullptr;
    SDL_FillRect(numbers.get(), nullptr, 0);
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer(SDL_CreateSoftwareRenderer(numbers.get()));
    if (!renderer) return nullptr;
    std::map<uint32_t, uint32_t> numberOf;
    // Number 0 stands for an uncovered pixel, so colours[0] is a placeholder and real colours
    // start at index 1.
    colours.assign(1, 0);
    std::vector<TransformedVertex> numbered;
    std::vector<SDL_Vertex> scratch;
    for (const ColouredShapes& shape : shapes) {
        numbered = shape.vertices;
        for (TransformedVertex& vertex : numbered) {
            // Each distinct diffuse colour gets the next number the first time it is met; repeats
            // reuse it, so vertices of one colour stay alike.
            auto [found, added] = numberOf.try_emplace(vertex.diffuse, static_cast<uint32_t>(colours.size()));
            if (added) colours.push_back(vertex.diffuse);
            // A number past 24 bits would run into the alpha byte, so the whole picture is given
            // up.
            if (found->second > kMostColours) return nullptr;
            vertex.diffuse = 0xFF000000u | found->second;
        }
        // With no blending, the numbered colour overwrites any shape already there, so the shape
        // drawn last decides each pixel.
        DrawColouredWith(renderer.get(), shape.kind, numbered, scratch, SDL_BLENDMODE_NONE);
    }
    // Flushed so the numbers are in the surface's pixels before they are read.
    SDL_RenderFlush(renderer.get());
    return numbers;
}

bool Covered(SDL_Surface* numbers, int x, int y) {
    return (PixelAt(numbers, x, y) & kMostColours) != 0;
}

SDL_Rect CoveredBounds(SDL_Surface* numbers) {
    int left = numbers->w, top = numbers->h, right = -1, bottom = -1;
    for (int y = 0; y < numbers->h; ++y) {
        for (int x = 0; x < numbers->w; ++x) {
            if (!Covered(numbers, x, y)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // When no pixel is covered, right stays -1; the empty rectangle makes DrawShapesSurface give
    // nothing.
    if (right < 0) return SDL_Rect{0, 0, 0, 0};
    // Inclusive bounds become a size: covered columns 10..19 and rows 5..7 give {10, 5, 10, 3}.
    return SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

// Example: 0x80FF0000 has alpha 128 and red 255; red becomes Times(255, 128) = 128, giving
// 0x80800000.
uint32_t Premultiplied(uint32_t argb) {
    const unsigned alpha = argb >> 24;
    return (alpha << 24) | (Times((argb >> 16) & 0xFF, alpha) << 16) |
           (Times((argb >> 8) & 0xFF, alpha) << 8) | Times(argb & 0xFF, alpha);
}

// The added channel is at most alpha and the kept part at most 255 - alpha, so no sum passes 255
// and the top byte stays 0. Example: shape 0x80800000 over pure green 0x0000FF00 has keep 127 and
// gives 0x00807F00.
uint32_t BlendPixelXrgb(uint32_t shape, uint32_t pixel) {
    const unsigned keep = 255 - (shape >> 24);
    return ((Times(keep, (pixel >> 16) & 0xFF) + ((shape >> 16) & 0xFF)) << 16) |
           ((Times(keep, (pixel >> 8) & 0xFF) + ((shape >> 8) & 0xFF)) << 8) |
           (Times(keep, pixel & 0xFF) + (shape & 0xFF));
}

// The frame's pixel with the premultiplied shape pixel over it, in the frame's format.
uint32_t BlendPixel(uint32_t shape, uint32_t pixel, const SDL_PixelFormat* format) {
    const unsigned keep = 255 - (shape >> 24);
    if (format->format == SDL_PIXELFORMAT_XRGB8888) return BlendPixelXrgb(shape, pixel);
    // Other formats go through 8-bit channels: SDL expands the pixel, the same sum is made, and
    // SDL packs the result back.
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(pixel, format, &r, &g, &b);
    return SDL_MapRGB(format, static_cast<Uint8>(Times(keep, r) + ((shape >> 16) & 0xFF)),
                      static_cast<Uint8>(Times(keep, g) + ((shape >> 8) & 0xFF)),
                      static_cast<Uint8>(Times(keep, b) + (shape & 0xFF)));
}

// The common case of a 32-bit frame, a row at a time; opaque pixels are copied.
void BlendRowsXrgb(SDL_Surface* shapes, SDL_Surface* target, const SDL_Rect& drawn, int dx, int dy) {
    for (int y = drawn.y; y < drawn.y + drawn.h; ++y) {
        uint32_t* to = &PixelAt(target, drawn.x, y);
        const uint32_t* from = &PixelAt(shapes, drawn.x + dx, y + dy);
        for (int x = 0; x < drawn.w; ++x) {
            const uint32_t shape = from[x];
            const unsigned alpha = shape >> 24;
            // Alpha 0 leaves the target pixel untouched. At alpha 255 the premultiplied colour
            // equals the colour, so it is copied without the alpha byte.
            if (alpha == 0) continue;
            if (alpha == 255) {
                to[x] = shape & 0xFFFFFF;
                continue;
            }
            to[x] = BlendPixelXrgb(shape, to[x]);
        }
    }
}

}  // namespace

SurfacePtr DrawShapesSurface(std::span<const ColouredShapes> shapes, SDL_Rect& bounds) {
    std::vector<uint32_t> colours;
    SurfacePtr numbers = NumberShapes(shapes, colours);
    if (!numbers) return nullptr;
    bounds = CoveredBounds(numbers.get());
    if (bounds.w == 0) return nullptr;
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, bounds.w, bounds.h, 0, SDL_PIXELFORMAT_ARGB8888));
    if (!picture) return nullptr;
    // Index 0 stays 0, fully transparent, so uncovered pixels inside the bounds leave the target
    // alone when blended.
    std::vector<uint32_t> premultiplied(colours.size());
    for (size_t i = 1; i < colours.size(); ++i) premultiplied[i] = Premultiplied(colours[i]);
    for (int y = 0; y < bounds.h; ++y) {
        for (int x = 0; x < bounds.w; ++x) {
            const uint32_t number = PixelAt(numbers.get(), bounds.x + x, bounds.y + y) & kMostColours;
            // A number beyond the table also reads as transparent.
            PixelAt(picture.get(), x, y) = number < premultiplied.size() ? premultiplied[number] : 0;
        }
    }
    SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
    return picture;
}

bool IsShapesSurface(SDL_Surface* surface) {
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    // A shapes picture is recognised only by its ARGB8888 format together with the blend mode that
    // DrawShapesSurface sets.
    return surface && surface->format->format == SDL_PIXELFORMAT_ARGB8888 &&
           SDL_GetSurfaceBlendMode(surface, &mode) == 0 && mode == SDL_BLENDMODE_BLEND;
}

void BlendShapesSurface(SDL_Surface* shapes, const SDL_Rect& source, SDL_Surface* target,
                        const SDL_Rect& destination) {
    // The source within the picture, the destination moved along; then within the target's clip.
    const SDL_Rect whole{0, 0, shapes->w, shapes->h};
    SDL_Rect from{};
    // Example: source {-5, 0, 20, 10} on a 30 x 30 picture leaves from {0, 0, 15, 10}. With the
    // destination at (100, 50), `to` moves by the same 5 pixels to {105, 50, 15, 10}.
    if (!SDL_IntersectRect(&source, &whole, &from)) return;
    const SDL_Rect to{destination.x + from.x - source.x, destination.y + from.y - source.y, from.w, from.h};
    SDL_Rect clip{};
    SDL_GetClipRect(target, &clip);
    SDL_Rect drawn{};
    if (!SDL_IntersectRect(&to, &clip, &drawn)) return;
    // These offsets lead from a target pixel back to its picture pixel in both blend paths; in the
    // example above, dx is 0 - 105 = -105.
    const int dx = from.x - to.x, dy = from.y - to.y;
    const int bytes = target->format->BytesPerPixel;
    // Only 16- and 32-bit targets are blended; any other target is left as it is.
    if (bytes != 2 && bytes != 4) return;
    // A target that needs locking but fails to lock is left undrawn; each return after a
    // successful lock unlocks it.
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    if (target->format->format == SDL_PIXELFORMAT_XRGB8888) {
        BlendRowsXrgb(shapes, target, drawn, dx, dy);
        if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
        return;
    }
    for (int y = drawn.y; y < drawn.y + drawn.h; ++y) {
        uint8_t* row = static_cast<uint8_t*>(target->pixels) + y * target->pitch;
        for (int x = drawn.x; x < drawn.x + drawn.w; ++x) {
            const uint32_t shape = PixelAt(shapes, x + dx, y + dy);
            if ((shape >> 24) == 0) continue;
            uint32_t pixel = 0;
            // Copies only the target's bytes per pixel into a 32-bit value, so 16-bit and 32-bit
            // pixels share this loop.
            std::memcpy(&pixel, row + x * bytes, static_cast<size_t>(bytes));
            pixel = BlendPixel(shape, pixel, target->format);
            std::memcpy(row + x * bytes, &pixel, static_cast<size_t>(bytes));
        }
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

}  // namespace pellavan
