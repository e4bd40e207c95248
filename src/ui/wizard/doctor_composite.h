#pragma once
#include "platform/frame.h"

namespace pellavan {

constexpr int kDoctorWidth = 64;
constexpr int kDoctorHeight = 128;

// Puts `source` onto `destination` at (x, y): a destination pixel under a source pixel of the key colour
// stays as it was, every other one takes the source pixel. Whatever falls outside the destination is cut.
void DrawKeyed(Frame& destination, const Frame& source, int x, int y, uint32_t key);

// The doctor picture: the transparent colour, the suit's top-left 64 x 96 pixels at (0, 32) (none without
// a suit), and the 32 x 32 face keyed on top at (16 + faceX, faceY) (none without a face).
Frame ComposeDoctor(const Frame* face, const Frame* suit, int faceX, int faceY);

}  // namespace pellavan
