#pragma once
#include <cstdint>
#include <vector>

#include "platform/frame.h"

namespace pellavan {

// A pixel 0x00RRGGBB as a colour reference 0x00BBGGRR, and back.
constexpr uint32_t SwapRedAndBlue(uint32_t colour) {
    return (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}

// One bit a pixel of a picture: set where the pixel is of the see-through colour. It answers a hit test
// exactly as comparing the plain copy's colour would, for a thirty-second of its memory.
class HitMask {
  public:
    HitMask() = default;
    // `seeThrough` is a colour reference 0x00BBGGRR, as hit tests compare colours.
    HitMask(const Frame& pixels, uint32_t seeThrough);

    // Whether (x, y) is a see-through pixel; never outside the picture or in an empty mask.
    bool SeeThrough(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
        const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
        return (bits_[at / 64] >> (at % 64)) & 1u;
    }
    bool Empty() const { return bits_.empty(); }
    size_t Bytes() const { return bits_.size() * sizeof(uint64_t); }

  private:
    int width_ = 0, height_ = 0;
    std::vector<uint64_t> bits_;
};

}  // namespace pellavan
