#include "media/sound/peak_limiter.h"

#include <algorithm>
#include <cmath>

namespace pellavan {
namespace {

constexpr float kHighest = 32767.0f;
constexpr float kLowest = -32768.0f;
// Loud frames are brought to about -1 dB, so none of them lands on full scale.
constexpr float kCeiling = 29204.0f;
// The gain falls at most this much per frame ahead of a loud frame: from 1 to 0.5 in about 12 ms.
constexpr float kAttackStep = 1.0f / 1024;
// And climbs back at most this much per frame: from 0.5 to 1 in about 100 ms.
constexpr float kReleaseStep = 1.0f / 8820;

// The gain that brings this frame into range: 1 when it fits already.
float NeededGain(float left, float right) {
    const bool fits = left <= kHighest && left >= kLowest && right <= kHighest && right >= kLowest;
    return fits ? 1.0f : kCeiling / std::max(std::fabs(left), std::fabs(right));
}

int16_t ToSample(float value) {
    return static_cast<int16_t>(std::lrint(std::clamp(value, kLowest, kHighest)));
}

}  // namespace

PeakLimiter::PeakLimiter(size_t maxFrames) : gains_(std::max<size_t>(maxFrames, 1)) {}

void PeakLimiter::Apply(const float* sum, int16_t* out, size_t frames) {
    while (frames > 0) {
        const size_t block = std::min(frames, gains_.size());
        ApplyBlock(sum, out, block);
        sum += 2 * block;
        out += 2 * block;
        frames -= block;
    }
}

void PeakLimiter::ApplyBlock(const float* sum, int16_t* out, size_t frames) {
    // Backwards: each frame's gain is low enough for it and lets the frames after it be reached by a ramp.
    float next = 1.0f;
    for (size_t i = frames; i-- > 0;) {
        next = std::min(NeededGain(sum[2 * i], sum[2 * i + 1]), next + kAttackStep);
        gains_[i] = next;
    }
    // Forwards: the gain climbs back no faster than the release allows.
    float gain = gain_;
    for (size_t i = 0; i < frames; ++i) {
        gain = std::min(gains_[i], gain + kReleaseStep);
        out[2 * i] = ToSample(sum[2 * i] * gain);
        out[2 * i + 1] = ToSample(sum[2 * i + 1] * gain);
    }
    gain_ = gain;
}

void PeakLimiter::Rest(size_t frames) {
    gain_ = std::min(1.0f, gain_ + static_cast<float>(frames) * kReleaseStep);
}

}  // namespace pellavan
