#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pellavan {

// Turns a mix of stereo float frames into 16-bit samples without clipping. Where the sum would leave the
// 16-bit range, one gain for both channels eases down ahead of the loud frames (within the block at hand)
// to leave them a little below full scale, and climbs back slowly afterwards. A mix that fits the range
// while the gain is at rest passes through bit for bit.
class PeakLimiter {
  public:
    // `maxFrames`: how far ahead of a loud frame the gain can ease down; the working space is made here,
    // never while mixing, and longer calls are taken in pieces of this size.
    explicit PeakLimiter(size_t maxFrames);

    // Writes `frames` frames of `sum` (interleaved stereo) to `out`, limited as needed.
    void Apply(const float* sum, int16_t* out, size_t frames);
    // Silence of `frames` frames passed: the gain recovers as it would have over them.
    void Rest(size_t frames);

  private:
    void ApplyBlock(const float* sum, int16_t* out, size_t frames);

    std::vector<float> gains_;
    float gain_ = 1.0f;
};

}  // namespace pellavan
