#pragma once
#include <span>
#include <vector>

#include "media/graphics/graphics_backend.h"

namespace pellavan {

// Coloured shapes kept as a picture the back-end made of them, so that a frame blits them as it blits any
// picture and a frame like the last one need not be drawn again. Made again for another back-end, or once
// forgotten.
class KeptShapes {
  public:
    // Draws the picture, making it first from `shapes()` when none is kept for this back-end; false where
    // the back-end makes no such pictures, and the caller draws the shapes itself.
    template <class Shapes>
    bool Draw(GraphicsBackEnd& graphics, Shapes&& shapes) {
        if (maker_ != &graphics) Make(graphics, shapes());
        return DrawKept(graphics);
    }
    void Forget();
    // How many times the picture was made.
    int TimesMade() const { return made_; }

  private:
    void Make(GraphicsBackEnd& graphics, std::span<const ColouredShapes> shapes);
    bool DrawKept(GraphicsBackEnd& graphics) const;

    DrawnShapes picture_;
    GraphicsBackEnd* maker_ = nullptr;  // the back-end whose picture it is; null when forgotten
    int made_ = 0;
};

}  // namespace pellavan
