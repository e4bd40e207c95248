/*
 * Maps every source pixel of a photo to its place in a new frame, following the EXIF orientation
 * value; orientations 5 to 8 swap the frame's width and height.
 */
#include "media/graphics/photo_orientation.h"

namespace pellavan {

Frame Upright(Frame photo, int orientation) {
    // Value 1 and anything outside 2 to 8 hand back the photo itself, with no new frame built.
    if (orientation < 2 || orientation > 8) return photo;
    const bool swaps = orientation >= 5;
    Frame out(swaps ? photo.height : photo.width, swaps ? photo.width : photo.height);
    const int w = photo.width, h = photo.height;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int ox = x, oy = y;
            switch (orientation) {
                case 2:
                    ox = w - 1 - x;
                    break;
                case 3:
                    ox = w - 1 - x;
                    oy = h - 1 - y;
                    break;
                case 4:
                    oy = h - 1 - y;
                    break;
                case 5:
                    ox = y;
                    oy = x;
                    break;
                case 6:
                    // Example for 6: a photo 4 wide and 3 high gives an output 3 wide and 4 high,
                    // and source (0, 0) lands at ox = 3 - 1 - 0 = 2, oy = 0, the top-right corner.
                    ox = h - 1 - y;
                    oy = x;
                    break;
                case 7:
                    ox = h - 1 - y;
                    oy = w - 1 - x;
                    break;
                case 8:
                    ox = y;
                    oy = w - 1 - x;
                    break;
            }
            // out.width is already the swapped width, so the index uses the output's row length
            // and not the photo's.
            out.pixels[static_cast<size_t>(oy) * out.width + ox] = photo.At(x, y);
        }
    }
    return out;
}

}  // namespace pellavan
