#include "platform/frame_source.h"

#include <cstring>

namespace pellavan {

uint64_t FingerprintOf(const FramePixels& pixels) {
    // Eight independent lanes keep the multiplies from waiting on each other, so this runs at the speed
    // of reading the frame.
    constexpr int kLanes = 8;
    constexpr uint64_t kPrime = 0x9E3779B97F4A7C15ull;
    uint64_t lane[kLanes] = {1, 2, 3, 4, 5, 6, 7, 8};
    const auto* row = static_cast<const unsigned char*>(pixels.data);
    const size_t rowBytes = static_cast<size_t>(pixels.width) * 4;
    for (int y = 0; y < pixels.height; ++y, row += pixels.pitch) {
        size_t at = 0;
        for (; at + 8 * kLanes <= rowBytes; at += 8 * kLanes) {
            for (int k = 0; k < kLanes; ++k) {
                uint64_t word;
                std::memcpy(&word, row + at + 8 * k, 8);
                lane[k] = (lane[k] ^ word) * kPrime;
                lane[k] ^= lane[k] >> 29;
            }
        }
        for (; at + 4 <= rowBytes; at += 4) {
            uint32_t word;
            std::memcpy(&word, row + at, 4);
            lane[0] = ((lane[0] ^ word) * kPrime) ^ (lane[0] >> 31);
        }
    }
    uint64_t result = static_cast<uint64_t>(pixels.width) << 32 | static_cast<uint32_t>(pixels.height);
    for (uint64_t value : lane) result = ((result ^ value) * kPrime) ^ (result >> 31);
    return result;
}

}  // namespace pellavan
