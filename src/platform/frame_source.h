#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/frame.h"

namespace pellavan {

// Rows of 32-bit pixels, 0x??RRGGBB (the top byte is no part of the colour), `pitch` bytes apart.
struct FramePixels {
    const void* data = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

// A rectangle of a frame, in pixels.
struct FrameArea {
    int x = 0, y = 0, w = 0, h = 0;
};

// How a frame came to be: its number, which no other frame of any source has, and the areas where it
// differs from frame `after`, the one its source presented before it. `after` is 0 when the frame was
// drawn whole or what changed is not known.
struct FrameChange {
    uint64_t number = 0;
    uint64_t after = 0;
    std::span<const FrameArea> areas;
    int width = 0, height = 0;  // of the frame
};

// A number for a new frame; never 0.
uint64_t NextFrameNumber();

// A finished frame where it was composed. It stays there until its maker starts changing it; the frame
// is copied out only by those who need a copy.
class FrameSource {
  public:
    virtual ~FrameSource() = default;
    // The pixels in place; `data` is null when they are kept in another layout.
    virtual FramePixels Pixels() const = 0;
    // The frame as 0x00RRGGBB pixels.
    virtual void CopyTo(Frame& frame) const = 0;
    // How the frame came to be; nothing is known unless the source says.
    virtual FrameChange Change() const { return {}; }
    // Copies `areas` of the frame into `frame`, which holds the rest of it already.
    virtual void CopyAreasTo(Frame& frame, std::span<const FrameArea> /*areas*/) const { CopyTo(frame); }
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
