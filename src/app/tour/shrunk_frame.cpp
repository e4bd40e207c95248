/*
 * Box-filters a frame to a new size: each target pixel is the mean red, green and blue of the
 * source rectangle that maps onto it.
 */
#include "app/tour/shrunk_frame.h"

#include <algorithm>

namespace pellavan {

Frame ShrunkFrame(const Frame& source, int width, int height) {
    // Any empty size gives an empty frame, so the divisions below never divide by zero.
    if (source.width <= 0 || source.height <= 0 || width <= 0 || height <= 0) return Frame();
    Frame shrunk(width, height);
    for (int y = 0; y < height; ++y) {
        const int top = y * source.height / height;
        // The max keeps each span at least one pixel when enlarging. Source height 2 made 4 gives
        // spans [0,1), [0,1), [1,2), [1,2).
        const int bottom = std::max(top + 1, (y + 1) * source.height / height);
        for (int x = 0; x < width; ++x) {
            const int left = x * source.width / width;
            const int right = std::max(left + 1, (x + 1) * source.width / width);
            uint64_t r = 0, g = 0, b = 0;
            for (int sy = top; sy < bottom; ++sy)
                for (int sx = left; sx < right; ++sx) {
                    const uint32_t p = source.At(sx, sy);
                    r += p >> 16 & 0xFF;
                    g += p >> 8 & 0xFF;
                    b += p & 0xFF;
                }
            const uint64_t n = static_cast<uint64_t>(bottom - top) * (right - left);
            // The sums are divided by the pixel count, and the top byte stays zero.
            shrunk.pixels[static_cast<size_t>(y) * width + x] =
                static_cast<uint32_t>((r / n) << 16 | (g / n) << 8 | (b / n));
        }
    }
    return shrunk;
}

}  // namespace pellavan
