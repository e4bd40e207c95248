#pragma once
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/tour/demo_player.h"

namespace pellavan::testing {

using Seen = SeenObject;

// The demo game played from its first screen, as "play" on the prompt starts it, deciding from dumps.
class Player : public DemoPlayer {
  public:
    explicit Player(const std::string& gamePath, const std::string& backend = "", int seed = 1)
        : DemoPlayer(gamePath, HeadlessOptions(backend, seed, true)) {}
};

// The sum of the red, green and blue of every pixel in the box.
inline long long Brightness(const Frame& frame, int left, int top, int right, int bottom) {
    long long sum = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, frame.height); ++y)
        for (int x = std::max(left, 0); x < std::min(right, frame.width); ++x) {
            const uint32_t p = frame.At(x, y);
            sum += (p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF);
        }
    return sum;
}

// A picture file read back as a frame, by ImageMagick; an empty frame when it cannot be read.
inline Frame ReadPicture(const std::string& path, int width, int height) {
    Frame frame(width, height);
    const std::string command = "convert " + path + " -depth 8 rgb:- 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return Frame();
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
    const size_t got = std::fread(rgb.data(), 1, rgb.size(), pipe);
    pclose(pipe);
    if (got != rgb.size()) return Frame();
    for (size_t i = 0; i < frame.pixels.size(); ++i)
        frame.pixels[i] = uint32_t{rgb[3 * i]} << 16 | uint32_t{rgb[3 * i + 1]} << 8 | rgb[3 * i + 2];
    return frame;
}

}  // namespace pellavan::testing
