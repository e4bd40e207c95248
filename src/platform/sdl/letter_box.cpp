#include "platform/sdl/letter_box.h"

#include <algorithm>
#include <cmath>

namespace pellavan {

namespace {

// Maps one coordinate from the box back to the frame, rounding down; -1 before the box.
int ToFrameAxis(int at, int boxStart, int boxLength, int frameLength) {
    const long long inside = static_cast<long long>(at) - boxStart;
    if (inside < 0) return -1;
    return static_cast<int>(inside * frameLength / boxLength);
}

}  // namespace

SDL_Rect LetterBox(int outputWidth, int outputHeight, int frameWidth, int frameHeight, bool wholeScaling) {
    if (outputWidth <= 0 || outputHeight <= 0 || frameWidth <= 0 || frameHeight <= 0) return {0, 0, 0, 0};
    // 1. The scale that makes the frame fit, by the side that is tighter.
    const bool wider =
        static_cast<long long>(frameWidth) * outputHeight > static_cast<long long>(outputWidth) * frameHeight;
    double scale = wider ? static_cast<double>(outputWidth) / frameWidth
                         : static_cast<double>(outputHeight) / frameHeight;
    // 2. Whole multiples only, where at least one fits.
    if (wholeScaling && scale >= 1.0) scale = std::floor(scale);
    // 3. The box at that scale, centred.
    SDL_Rect box;
    box.w = std::min(outputWidth, static_cast<int>(std::floor(frameWidth * scale + 1e-9)));
    box.h = std::min(outputHeight, static_cast<int>(std::floor(frameHeight * scale + 1e-9)));
    box.x = (outputWidth - box.w) / 2;
    box.y = (outputHeight - box.h) / 2;
    return box;
}

bool ScaledByWholeMultiple(const SDL_Rect& box, int frameWidth, int frameHeight) {
    if (frameWidth <= 0 || frameHeight <= 0) return false;
    return box.w % frameWidth == 0 && box.h % frameHeight == 0 && box.w / frameWidth == box.h / frameHeight;
}

bool OutputToFrame(const SDL_Rect& box, int frameWidth, int frameHeight, int& x, int& y) {
    if (box.w <= 0 || box.h <= 0) return false;
    x = ToFrameAxis(x, box.x, box.w, frameWidth);
    y = ToFrameAxis(y, box.y, box.h, frameHeight);
    return x >= 0 && x < frameWidth && y >= 0 && y < frameHeight;
}

}  // namespace pellavan
