/*
 * Collects a photo from rows a decoder writes in any order. When the photo fits the budget, pixels
 * are stored as given; otherwise each factor x factor block's channels are summed in 16 bits, and
 * Take turns the sums into rounded means. The factor is fixed once in the constructor by
 * PhotoShrinkFactor, and Put and Take both rely on it. Take moves the result out and clears the
 * sums.
 */
#include "media/graphics/photo_canvas.h"

#include <algorithm>

namespace pellavan {

namespace {
// This is ceiling division, so a partial block still gets a kept pixel: a 1001-pixel side shrunk
// by 2 keeps 501.
int64_t Shrunk(int64_t side, int factor) {
    return (side + factor - 1) / factor;
}
}  // namespace

int PhotoShrinkFactor(int64_t width, int64_t height, int64_t budget) {
    int factor = 1;
    // For 4000 x 3000 with the 2^22 budget, factor 1 keeps 12,000,000 pixels, which is too many,
    // while factor 2 keeps 3,000,000, so the result is 2. The loop stops at 16 even if the photo
    // is still over budget.
    while (factor < PhotoCanvas::kMostShrink && Shrunk(width, factor) * Shrunk(height, factor) > budget)
        ++factor;
    return factor;
}

PhotoCanvas::PhotoCanvas(int width, int height, int64_t budget)
    : width_(width),
      height_(height),
      factor_(PhotoShrinkFactor(width, height, budget)),
      keptWidth_(static_cast<int>(Shrunk(width, factor_))),
      keptHeight_(static_cast<int>(Shrunk(height, factor_))) {
    if (factor_ == 1) {
        kept_ = Frame(width, height);
    } else {
        sums_.assign(static_cast<size_t>(keptWidth_) * keptHeight_ * 3, 0);
    }
}

void PhotoCanvas::Put(int y, const uint32_t* pixels, int count, int x, int step) {
    if (y < 0 || y >= height_ || x < 0 || step < 1) return;
    // Drops columns past the right edge: for width 10, x 3 and step 2, (10 - 3 + 1) / 2 leaves 4
    // pixels, at columns 3, 5, 7 and 9.
    count = static_cast<int>(std::min<int64_t>(count, (int64_t{width_} - x + step - 1) / step));
    if (factor_ == 1) {
        uint32_t* row = kept_.pixels.data() + static_cast<size_t>(y) * width_;
        for (int i = 0; i < count; ++i) row[x + i * step] = pixels[i] & 0x00FFFFFFu;
        return;
    }
    uint16_t* row = sums_.data() + static_cast<size_t>(y / factor_) * keptWidth_ * 3;
    for (int i = 0; i < count; ++i) {
        uint16_t* sum = row + static_cast<size_t>((x + i * step) / factor_) * 3;
        sum[0] = static_cast<uint16_t>(sum[0] + (pixels[i] >> 16 & 0xFF));
        sum[1] = static_cast<uint16_t>(sum[1] + (pixels[i] >> 8 & 0xFF));
        sum[2] = static_cast<uint16_t>(sum[2] + (pixels[i] & 0xFF));
    }
}

Frame PhotoCanvas::Take() {
    if (factor_ == 1) return std::move(kept_);
    Frame out(keptWidth_, keptHeight_);
    const uint16_t* sum = sums_.data();
    for (int y = 0; y < out.height; ++y) {
        // The last block row may be short: with height 1001 and factor 2, kept row 500 covers only
        // 1001 - 1000 = 1 row.
        const int rows = std::min(factor_, height_ - y * factor_);
        for (int x = 0; x < out.width; ++x, sum += 3) {
            // Blocks along the right and bottom edges may be cut short by the photo's edge.
            const int count = rows * std::min(factor_, width_ - x * factor_);
            auto mean = [count](uint16_t total) {
                // Adds half the count before dividing so the mean rounds to the nearest value
                // instead of truncating.
                return static_cast<uint32_t>((total + count / 2) / count);
            };
            out.pixels[static_cast<size_t>(y) * out.width + x] =
                mean(sum[0]) << 16 | mean(sum[1]) << 8 | mean(sum[2]);
        }
    }
    sums_ = {};
    return out;
}

}  // namespace pellavan
