#pragma once
#include <cstdint>

#include "platform/frame.h"

namespace pellavan {

// A stand-alone copy of one frame of a picture (GetFrameAsObject).
class BitmapObject {
  public:
    // Copies the width x height rectangle at (textureX, textureY) of a picture's colours. Where the
    // rectangle leaves them (empty colours: a picture that cannot be read), the copy stays black. A
    // rectangle too large for any frame (more than 16 million pixels) is not made: every pixel then reads
    // as unreadable.
    void GenerateBitmap(const Frame& colours, int16_t width, int16_t height, int32_t textureX,
                        int32_t textureY);

    // The copy itself, 0x00RRGGBB.
    const Frame& GetHandle() const { return bitmap_; }
    // The colour at (x, y) as a colour reference 0x00BBGGRR; kUnreadablePixel outside the copy.
    uint32_t GetPixelRGB(int x, int y) const;
    int32_t GetRed(int /*x*/, int /*y*/) const { return 0; }
    int32_t GetGreen(int /*x*/, int /*y*/) const { return 0; }
    int32_t GetBlue(int /*x*/, int /*y*/) const { return 0; }
    int16_t width() const { return width_; }
    int16_t height() const { return height_; }

  private:
    int16_t width_ = 0;
    int16_t height_ = 0;
    Frame bitmap_;
};

}  // namespace pellavan
