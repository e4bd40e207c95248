/*
 * Keeps coloured shapes as one picture made by a graphics back-end. Draw makes the picture again
 * when a different back-end asks or after Forget, then DrawKept blits it.
 */
#include "games/puzzle/kept_shapes.h"

namespace pellavan {

void KeptShapes::Forget() {
    // A null maker makes the next Draw remake the picture.
    picture_ = DrawnShapes();
    maker_ = nullptr;
}

void KeptShapes::Make(GraphicsBackEnd& graphics, std::span<const ColouredShapes> shapes) {
    picture_ = graphics.DrawShapesOnce(shapes);
    maker_ = &graphics;
    ++made_;
}

bool KeptShapes::DrawKept(GraphicsBackEnd& graphics) const {
    // No picture means the back-end makes none, and the caller draws the shapes itself.
    if (!picture_.picture) return false;
    const Picture& picture = *picture_.picture;
    graphics.DrawFrameRect(picture, 0, 0, picture.Width(), picture.Height(), picture_.x, picture_.y);
    return true;
}

}  // namespace pellavan
