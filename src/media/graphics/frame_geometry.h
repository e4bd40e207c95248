#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "media/graphics/graphics_backend.h"

namespace pellavan {

// Where a frame goes on one axis: its ScreenX/ScreenY `screen` of -1 puts it at the object's position,
// below -1 at that position plus the magnitude, 0 or above at that absolute coordinate.
int FrameScreenPosition(int objectPosition, int screen);

// A blit of equal-sized source and destination rectangles.
struct BlitRects {
    int srcX = 0;
    int srcY = 0;
    int dstX = 0;
    int dstY = 0;
    int width = 0;
    int height = 0;
};

// The blit of the surface back-ends: destination (x, y)-(x + w, y + h) clipped to the screen, the source
// rectangle at (tx, ty) corrected by the same amounts. Nothing when no pixel of the frame is on the screen.
std::optional<BlitRects> ClipFrameRect(int tx, int ty, int w, int h, int x, int y);

// The quad of the Direct3D back-end for one frame: the corners (left, bottom), (left, top), (right, bottom),
// (right, top), each + 0.5, cut at the screen edges with the texture coordinates moved in by the same
// amounts, then clamped (coordinates into 0..1, x into 0..800, y into 0..600). Opaque white, z 0, rhw 1.
// Nothing for a picture without pixels or a frame without size.
std::optional<std::array<TransformedVertex, 4>> BuildFrameQuad(int tx, int ty, int w, int h, int x, int y,
                                                               int pictureWidth, int pictureHeight);

// How a colour reference becomes a pixel of a back buffer with the given channel masks: per channel a
// divisor 2^(8 - bits) and a multiplier 2^shift, from the mask's shift and bit count.
struct ChannelTable {
    struct Channel {
        int shift = 0;
        int bits = 8;
    };
    Channel red, green, blue;

    static ChannelTable FromMasks(uint32_t redMask, uint32_t greenMask, uint32_t blueMask);
    // The colour reference 0x00BBGGRR as a pixel of that format; RGB(200, 200, 200) is 0xCE59 in 5-6-5
    // and 0xC8C8C8 in 8-8-8.
    uint32_t Convert(uint32_t colourRef) const;
};

// The designer's transparent colour, RGB(200, 200, 200), as a colour reference and as 0x00RRGGBB.
constexpr uint32_t kDesignerTransparent = 0x00C8C8C8;

// The 18 particle textures of the effects, loaded by the quad back-end from this folder below the game.
constexpr const char* kParticleFolder = "\\Info\\GlobalReferences\\Images\\Particles\\";
constexpr std::array<const char*, 18> kParticleTextureFiles = {
    "particle.bmp",           "starParticle.bmp",      "glowParticle.bmp",     "sunParticle.bmp",
    "pointyStarParticle.bmp", "explosionParticle.bmp", "sunparticle.bmp",      "daisyparticle.bmp",
    "flowerparticle.bmp",     "lilyparticle.bmp",      "smileyparticle.bmp",   "spadeparticle.bmp",
    "diamondparticle.bmp",    "heartparticle.bmp",     "cutestarparticle.bmp", "pentagonparticle.bmp",
    "circleparticle.bmp",     "musicparticle.bmp"};

}  // namespace pellavan
