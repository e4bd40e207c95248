/*
 * Copies a rectangle of a source frame into the object's own frame and reads single pixels back
 * with red and blue swapped.
 */
#include "media/graphics/bitmap_object.h"

#include <algorithm>

#include "media/graphics/graphics_backend.h"
#include "media/graphics/hit_mask.h"

namespace pellavan {

namespace {
constexpr int64_t kLargestBitmap = 16 * 1024 * 1024;
}  // namespace

void BitmapObject::GenerateBitmap(const Frame& source, int16_t width, int16_t height, int32_t textureX,
                                  int32_t textureY) {
    width_ = width;
    height_ = height;
    bitmap_ = Frame();
    // Negative sizes give an empty copy, as does one over kLargestBitmap, while width_ and height_
    // keep the values as passed.
    const int w = std::max<int>(width, 0), h = std::max<int>(height, 0);
    if (int64_t{w} * h > kLargestBitmap) return;
    bitmap_ = Frame(w, h);
    for (int y = 0; y < h; ++y) {
        const int64_t sy = int64_t{textureY} + y;
        // Rows and columns outside the source are skipped, leaving those pixels as Frame(w, h)
        // made them.
        if (sy < 0 || sy >= source.height) continue;
        for (int x = 0; x < w; ++x) {
            const int64_t sx = int64_t{textureX} + x;
            if (sx < 0 || sx >= source.width) continue;
            bitmap_.pixels[static_cast<size_t>(y) * w + x] =
                source.At(static_cast<int>(sx), static_cast<int>(sy));
        }
    }
}

uint32_t BitmapObject::GetPixelRGB(int x, int y) const {
    if (x < 0 || y < 0 || x >= bitmap_.width || y >= bitmap_.height) return kUnreadablePixel;
    return SwapRedAndBlue(bitmap_.At(x, y));
}

}  // namespace pellavan
