/*
 * Works out screen geometry for drawing parts of pictures. It places a frame on the screen and
 * clips a source rectangle to the screen for a blit, or turns it into a textured quad with texture
 * coordinates trimmed to match. It also packs a colour reference into a pixel format given only
 * that format's channel masks.
 */
#include "media/graphics/frame_geometry.h"

#include <algorithm>

namespace pellavan {

// -1 takes the object's position. A lower value offsets the object's position by its distance
// below zero, so object 100 with screen -5 gives 105. Any other value is the position itself.
int FrameScreenPosition(int objectPosition, int screen) {
    if (screen == -1) return objectPosition;
    if (screen < -1) return objectPosition - screen;
    return screen;
}

std::optional<BlitRects> ClipFrameRect(int tx, int ty, int w, int h, int x, int y) {
    // 64-bit sums: frame data is 32-bit and must not wrap into a visible rectangle.
    int64_t left = x, top = y, right = int64_t{x} + w, bottom = int64_t{y} + h;
    int64_t srcLeft = tx, srcTop = ty;
    // Cutting the left or top moves the source start by the same amount: x -10, w 50 and tx 0 give
    // left 0, source 10 and width 40.
    if (left < 0) {
        srcLeft -= left;
        left = 0;
    }
    if (top < 0) {
        srcTop -= top;
        top = 0;
    }
    // The right and bottom are only cut, so the source start stays where it is.
    right = std::min<int64_t>(right, kScreenWidth);
    bottom = std::min<int64_t>(bottom, kScreenHeight);
    if (right <= left || bottom <= top) return std::nullopt;
    // After the shift, source coordinates can pass the int range, so they are clamped; the screen
    // ones already fit.
    auto narrow = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    return BlitRects{narrow(srcLeft),
                     narrow(srcTop),
                     static_cast<int>(left),
                     static_cast<int>(top),
                     static_cast<int>(right - left),
                     static_cast<int>(bottom - top)};
}

std::optional<std::array<TransformedVertex, 4>> BuildFrameQuad(int tx, int ty, int w, int h, int x, int y,
                                                               int pictureWidth, int pictureHeight) {
    // A frame of no size would make an inverted, mirrored quad; the blitting back-ends draw nothing for it.
    if (pictureWidth <= 0 || pictureHeight <= 0 || w <= 0 || h <= 0) return std::nullopt;
    double left = x, right = static_cast<double>(x) + w, top = y, bottom = static_cast<double>(y) + h;
    double leftOverflow = 0, rightOverflow = 0, topOverflow = 0, bottomOverflow = 0;
    // The cut-off part moves the texture start: x -10, tx 0 and a picture 100 wide give texLeft (0
    // + 10) / 100 = 0.1.
    if (left <= 0) {
        leftOverflow = left;
        left = 0;
    }
    // The right edge counts as overflowing only from 801 up: x 790 and w 20 give right 810 and
    // overflow -10, so texRight is (tx + 10) / pictureWidth.
    if (right >= kScreenWidth + 1) {
        rightOverflow = kScreenWidth - right;
        right = kScreenWidth;
    }
    if (top <= 0) {
        topOverflow = top;
        top = 0;
    }
    if (bottom >= kScreenHeight + 1) {
        bottomOverflow = kScreenHeight - bottom;
        bottom = kScreenHeight;
    }
    const double texLeft = (tx - leftOverflow) / pictureWidth;
    const double texRight = (static_cast<double>(tx) + w + rightOverflow) / pictureWidth;
    const double texTop = (ty - topOverflow) / pictureHeight;
    const double texBottom = (static_cast<double>(ty) + h + bottomOverflow) / pictureHeight;

    auto vertex = [](double vx, double vy, double tu, double tv) {
        TransformedVertex v;
        // Half a pixel is added to each corner. Corners are then kept on the screen and texture
        // coordinates within the picture.
        v.x = static_cast<float>(std::clamp(vx + 0.5, 0.0, double{kScreenWidth}));
        v.y = static_cast<float>(std::clamp(vy + 0.5, 0.0, double{kScreenHeight}));
        v.tu = static_cast<float>(std::clamp(tu, 0.0, 1.0));
        v.tv = static_cast<float>(std::clamp(tv, 0.0, 1.0));
        return v;
    };
    return std::array<TransformedVertex, 4>{
        vertex(left, bottom, texLeft, texBottom), vertex(left, top, texLeft, texTop),
        vertex(right, bottom, texRight, texBottom), vertex(right, top, texRight, texTop)};
}

namespace {

ChannelTable::Channel ChannelOf(uint32_t mask) {
    ChannelTable::Channel channel{0, 0};
    if (mask == 0) return channel;
    // The trailing zeros give the shift and the run of ones after them the width: 0xF800 gives
    // shift 11 and 5 bits.
    while (!(mask & 1u)) {
        mask >>= 1;
        ++channel.shift;
    }
    while (mask & 1u) {
        mask >>= 1;
        ++channel.bits;
    }
    return channel;
}

uint32_t Scale(uint32_t value, const ChannelTable::Channel& channel) {
    if (channel.bits == 0) return 0;
    // value / 2^(8 - bits) * 2^shift; a channel wider than 8 bits would make that divisor 0, so it widens.
    const uint32_t scaled = channel.bits <= 8 ? value >> (8 - channel.bits) : value << (channel.bits - 8);
    return scaled << channel.shift;
}

}  // namespace

ChannelTable ChannelTable::FromMasks(uint32_t redMask, uint32_t greenMask, uint32_t blueMask) {
    return ChannelTable{ChannelOf(redMask), ChannelOf(greenMask), ChannelOf(blueMask)};
}

uint32_t ChannelTable::Convert(uint32_t colourRef) const {
    // The reference reads as hexadecimal BBGGRR.
    const uint32_t blueValue = (colourRef >> 16) & 0xFF;
    const uint32_t greenValue = (colourRef >> 8) & 0xFF;
    const uint32_t redValue = colourRef & 0xFF;
    return Scale(redValue, red) + Scale(greenValue, green) + Scale(blueValue, blue);
}

}  // namespace pellavan
