#pragma once
#include <cstdint>
#include <vector>

namespace pellavan {

// A whole decoded sound: 44.1 kHz, stereo, signed 16-bit, interleaved. Immutable once made, so voices
// and the decode cache share it freely.
struct PcmBuffer {
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;

    std::vector<int16_t> samples;

    size_t Frames() const { return samples.size() / kChannels; }
    double Duration() const { return static_cast<double>(Frames()) / kRate; }
};

}  // namespace pellavan
