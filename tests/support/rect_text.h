#pragma once
#include <SDL.h>

#include <string>
#include <vector>

namespace pellavan::testing {

// Rectangles as "x,y wxh;" each, to compare lists of them in one expectation.
inline std::string DescribeRects(const std::vector<SDL_Rect>& rects) {
    std::string out;
    for (const SDL_Rect& r : rects)
        out += std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
               std::to_string(r.h) + ";";
    return out;
}

}  // namespace pellavan::testing
