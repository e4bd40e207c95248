/*
 * Widens a box around each finite point passed to Add, while any non-finite point sets a flag that
 * makes Rect answer with the whole screen.
 */
#include "media/graphics/device/geometry_bounds.h"

#include <algorithm>
#include <cmath>

#include "media/graphics/graphics_backend.h"

namespace pellavan {

namespace {

// Far enough off the screen to stand for any farther point, near enough for an int.
constexpr float kFar = 1 << 20;

// Clamping before the cast keeps the conversion inside int range: 3e9 becomes 1048576.
int Pixel(float v) {
    return static_cast<int>(std::clamp(v, -kFar, kFar));
}

}  // namespace

void GeometryBounds::Add(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        everywhere_ = true;
        return;
    }
    if (!any_) {
        left_ = right_ = x;
        top_ = bottom_ = y;
        any_ = true;
        return;
    }
    left_ = std::min(left_, x);
    right_ = std::max(right_, x);
    top_ = std::min(top_, y);
    bottom_ = std::max(bottom_, y);
}

SDL_Rect GeometryBounds::Rect() const {
    if (everywhere_) return SDL_Rect{0, 0, kScreenWidth, kScreenHeight};
    if (!any_) return SDL_Rect{0, 0, 0, 0};
    // Rounds outwards, then adds one more pixel each way: left 10.3 and right 20.2 give 9 and 22,
    // so the width is 22 - 9 + 1 = 14.
    const int left = Pixel(std::floor(left_)) - 1, top = Pixel(std::floor(top_)) - 1;
    const int right = Pixel(std::ceil(right_)) + 1, bottom = Pixel(std::ceil(bottom_)) + 1;
    return SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace pellavan
