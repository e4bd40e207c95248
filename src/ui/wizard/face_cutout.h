#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/frame.h"
#include "ui/wizard/photo_outline.h"

namespace pellavan {

// The transparent colour of every picture the wizard writes.
constexpr uint32_t kWizardKeyColour = 0xC8C8C8;
constexpr int kFaceSide = 32;

// The smallest and largest x and y over the outline's points, in photo pixels.
struct FaceBox {
    int m_nBoxLeft = 0, m_nBoxRight = 0, m_nBoxTop = 0, m_nBoxBottom = 0;
    int Width() const { return m_nBoxRight - m_nBoxLeft; }
    int Height() const { return m_nBoxBottom - m_nBoxTop; }
};
FaceBox BoxAround(const std::vector<OutlinePoint>& points);

// The pixels of a w x h picture inside the closed polygon (points shifted into it), by the winding rule:
// a pixel is inside when the polygon winds around its centre.
std::vector<bool> WindingFill(const std::vector<OutlinePoint>& points, int dx, int dy, int w, int h);

// The photo inside the outline on the transparent colour, the size of the outline's box; nothing when the
// outline encloses no area (fewer than three points, or all of them on one line across or down).
std::optional<Frame> CutOutFace(const Frame& photo, const std::vector<OutlinePoint>& points);

// Scales a picture to 32 x 32 without keeping its aspect: each target pixel samples the source at
// (i * w / 32, j * h / 32) bilinearly, red, green and blue apart, first along x then along y, each step
// rounded to an integer (halves to even). A neighbour beyond the last column or row is the pixel itself;
// a pixel outside the picture reads as black.
Frame ResizeFace(const Frame& cut);

// Nearest integer, halves to the even neighbour.
int Nearest(double value);

}  // namespace pellavan
