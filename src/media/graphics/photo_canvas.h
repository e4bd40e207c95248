#pragma once
#include <cstdint>
#include <vector>

#include "platform/frame.h"

namespace pellavan {

// The most pixels a photo keeps once loaded. The wizard shows the photo at its own size in a window about
// 800 x 600 and keeps only a 32 x 32 face of it, so a larger photo is shrunk at load rather than held whole.
constexpr int64_t kLargestKeptPhotoPixels = int64_t{1} << 22;

// The smallest whole factor that brings a width x height photo within `budget` pixels, at most
// PhotoCanvas::kMostShrink.
int PhotoShrinkFactor(int64_t width, int64_t height, int64_t budget = kLargestKeptPhotoPixels);

// The picture a decoder writes a photo into, row by row in any order (interlaced files send theirs in
// passes). A photo over the budget is shrunk by a whole factor as its rows arrive, each kept pixel the mean
// of the block it stands for, so the full-size photo is never held.
class PhotoCanvas {
  public:
    // Blocks of up to 16 x 16 pixels keep their sums of 8-bit channels in 16 bits.
    static constexpr int kMostShrink = 16;

    // For a photo of width x height pixels, whose size has already been judged.
    PhotoCanvas(int width, int height, int64_t budget = kLargestKeptPhotoPixels);

    // `count` pixels (0x00RRGGBB) of the photo's row y, at columns x, x + step, x + 2 step, ... Pixels
    // outside the photo are left out.
    void Put(int y, const uint32_t* pixels, int count, int x = 0, int step = 1);
    // The photo as written, shrunk by Factor(); pixels never written are black.
    Frame Take();
    int Factor() const { return factor_; }

  private:
    int width_, height_, factor_, keptWidth_, keptHeight_;
    Frame kept_;                  // the pixels themselves, when not shrinking
    std::vector<uint16_t> sums_;  // red, green and blue sums of each kept pixel's block, when shrinking
};

}  // namespace pellavan
