#pragma once
#include <SDL.h>

namespace pellavan {

// The pixels that geometry through the points added may touch, with a pixel to spare on every side, since
// the renderer rounds positions to pixels. A point that is not a finite number gives the whole screen.
class GeometryBounds {
  public:
    void Add(float x, float y);
    // Empty when no point was added.
    SDL_Rect Rect() const;

  private:
    float left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
    bool any_ = false;
    bool everywhere_ = false;
};

}  // namespace pellavan
