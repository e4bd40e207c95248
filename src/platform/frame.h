#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pellavan {

// A picture in memory, 0x00RRGGBB per pixel, rows top to bottom.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    Frame() = default;
    Frame(int w, int h, uint32_t fill = 0)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
    uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

}  // namespace pellavan
