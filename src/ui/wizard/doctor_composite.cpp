/*
 * Draws pictures onto frames while skipping a key colour, and assembles the 64 x 128 doctor
 * picture from a suit and a movable face.
 */
#include "ui/wizard/doctor_composite.h"

#include <algorithm>

#include "ui/wizard/face_cutout.h"

namespace pellavan {

void DrawKeyed(Frame& destination, const Frame& source, int x, int y, uint32_t key) {
    // Starting at max(0, -y) skips source rows above the destination. With y = -5, source row 5
    // lands on row 0.
    for (int sy = std::max(0, -y); sy < source.height && y + sy < destination.height; ++sy) {
        for (int sx = std::max(0, -x); sx < source.width && x + sx < destination.width; ++sx) {
            const uint32_t pixel = source.At(sx, sy);
            if (pixel != key)
                destination.pixels[static_cast<size_t>(y + sy) * destination.width + x + sx] = pixel;
        }
    }
}

Frame ComposeDoctor(const Frame* face, const Frame* suit, int faceX, int faceY) {
    Frame doctor(kDoctorWidth, kDoctorHeight, kWizardKeyColour);
    if (suit) {
        // The suit's 96 rows fill rows 32 to 127, and they are copied without keying.
        for (int y = 0; y < std::min(96, suit->height); ++y)
            for (int x = 0; x < std::min(kDoctorWidth, suit->width); ++x)
                doctor.pixels[static_cast<size_t>(y + 32) * kDoctorWidth + x] = suit->At(x, y);
    }
    if (face) DrawKeyed(doctor, *face, 16 + faceX, faceY, kWizardKeyColour);
    return doctor;
}

}  // namespace pellavan
