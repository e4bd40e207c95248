/*
 * Numbers frames and fingerprints their pixels. FingerprintOf starts from the size, then mixes in
 * each row's FingerprintOfRow in order. Only `width * 4` bytes of a row are read, so padding up to
 * `pitch` never changes the result.
 */
#include "platform/frame_source.h"

#include <atomic>
#include <cstring>

namespace pellavan {

namespace {

constexpr uint64_t kPrime = 0x9E3779B97F4A7C15ull;

uint64_t Mix(uint64_t into, uint64_t value) {
    return ((into ^ value) * kPrime) ^ (into >> 31);
}

}  // namespace

uint64_t NextFrameNumber() {
    static std::atomic<uint64_t> next{1};
    // The atomic increment gives callers on different threads distinct numbers.
    return next++;
}

uint64_t FingerprintOfRow(const void* row, size_t bytes) {
    // Eight independent lanes keep the multiplies from waiting on each other, so this runs at the speed
    // of reading the row.
    constexpr int kLanes = 8;
    uint64_t lane[kLanes] = {1, 2, 3, 4, 5, 6, 7, 8};
    const auto* at = static_cast<const unsigned char*>(row);
    const unsigned char* end = at + bytes;
    // Whole 64-byte blocks go to the eight lanes. An 80-byte row (20 pixels) gives one block here,
    // then four 4-byte words to lane 0 below.
    for (; at + 8 * kLanes <= end; at += 8 * kLanes) {
        for (int k = 0; k < kLanes; ++k) {
            uint64_t word;
            std::memcpy(&word, at + 8 * k, 8);
            lane[k] = (lane[k] ^ word) * kPrime;
            lane[k] ^= lane[k] >> 29;
        }
    }
    // A row of 32-bit pixels is a multiple of 4 bytes, so this loop reads all of it.
    for (; at + 4 <= end; at += 4) {
        uint32_t word;
        std::memcpy(&word, at, 4);
        lane[0] = Mix(lane[0], word);
    }
    // The length goes in first, so rows of different lengths start apart.
    uint64_t result = bytes;
    for (uint64_t value : lane) result = Mix(result, value);
    return result;
}

uint64_t FingerprintOf(const FramePixels& pixels) {
    // Width in the high 32 bits and height in the low, so a 2x8 frame and a 4x4 frame differ even
    // with equal bytes.
    uint64_t result = static_cast<uint64_t>(pixels.width) << 32 | static_cast<uint32_t>(pixels.height);
    const auto* row = static_cast<const unsigned char*>(pixels.data);
    const size_t rowBytes = static_cast<size_t>(pixels.width) * 4;
    for (int y = 0; y < pixels.height; ++y, row += pixels.pitch)
        result = Mix(result, FingerprintOfRow(row, rowBytes));
    return result;
}

}  // namespace pellavan
