#pragma once
#include "platform/frame.h"

namespace pellavan {

// Turns a photo upright as its EXIF orientation tag asks (1 to 8: upright, mirrored, turned 180, flipped,
// transposed, turned 90 clockwise, transversed, turned 90 anticlockwise). Any other value leaves it as it is.
Frame Upright(Frame photo, int orientation);

}  // namespace pellavan
