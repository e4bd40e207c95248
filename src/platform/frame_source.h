#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/frame.h"

namespace pellavan {

// Rows of 32-bit pixels, 0x??RRGGBB (the top byte is no part of the colour), `pitch` bytes apart.
struct FramePixels {
    const void* data = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

// A finished frame where it was composed. It stays there until its maker starts changing it; the frame
// is copied out only by those who need a copy.
class FrameSource {
  public:
    virtual ~FrameSource() = default;
    // The pixels in place; `data` is null when they are kept in another layout.
    virtual FramePixels Pixels() const = 0;
    // The frame as 0x00RRGGBB pixels.
    virtual void CopyTo(Frame& frame) const = 0;
};

// A frame already in memory, as a source.
class HeldFrame final : public FrameSource {
  public:
    Frame frame;

    FramePixels Pixels() const override {
        return {frame.pixels.data(), frame.width, frame.height, frame.width * 4};
    }
    void CopyTo(Frame& out) const override { out = frame; }
};

// A 64-bit fingerprint of the pixels, to tell a frame that differs from the last one shown.
uint64_t FingerprintOf(const FramePixels& pixels);
// The same for one row of `bytes` bytes, to tell which rows changed.
uint64_t FingerprintOfRow(const void* row, size_t bytes);

}  // namespace pellavan
