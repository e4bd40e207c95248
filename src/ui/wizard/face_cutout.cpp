/*
 * Cuts the face out of a photo along the clicked outline and scales it to the square face picture.
 * BoxAround gives the outline's bounding box. WindingFill marks the pixels inside the polygon,
 * shifted so the box's top-left corner is its origin. CutOutFace keeps the photo under those
 * pixels and paints the rest with the wizard's key colour. ResizeFace then samples that cut
 * bilinearly down to kFaceSide pixels a side.
 */
#include "ui/wizard/face_cutout.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pellavan {

int Nearest(double value) {
    // std::nearbyint rounds in the current floating-point mode, which by default sends halves to
    // the even neighbour.
    return static_cast<int>(std::nearbyint(value));
}

FaceBox BoxAround(const std::vector<OutlinePoint>& points) {
    FaceBox box;
    if (points.empty()) return box;
    // Seeding from the first point keeps the origin out of the box unless a point is there; width
    // is right minus left, so points at x 10 and 20 give a box 10 wide covering columns 10 to 19.
    box = {points[0].x, points[0].x, points[0].y, points[0].y};
    for (const auto& point : points) {
        box.m_nBoxLeft = std::min<int>(box.m_nBoxLeft, point.x);
        box.m_nBoxRight = std::max<int>(box.m_nBoxRight, point.x);
        box.m_nBoxTop = std::min<int>(box.m_nBoxTop, point.y);
        box.m_nBoxBottom = std::max<int>(box.m_nBoxBottom, point.y);
    }
    return box;
}

std::vector<bool> WindingFill(const std::vector<OutlinePoint>& points, int dx, int dy, int w, int h) {
    // One flag per pixel, row by row; the size is multiplied in size_t so a large w * h does not
    // overflow int.
    std::vector<bool> inside(static_cast<size_t>(w) * h, false);
    const size_t n = points.size();
    std::vector<std::pair<double, int>> crossings;
    for (int y = 0; y < h; ++y) {
        // Each row is tested along the line through its pixel centres.
        const double centre = y + 0.5;
        crossings.clear();
        // The modulo makes the last edge close the polygon back to the first point.
        for (size_t k = 0; k < n; ++k) {
            const double x1 = points[k].x + dx, y1 = points[k].y + dy;
            const double x2 = points[(k + 1) % n].x + dx, y2 = points[(k + 1) % n].y + dy;
            // The half-open test counts a vertex shared by two edges only once and never accepts a
            // horizontal edge, so y2 - y1 is never zero here; edges going down the picture add +1
            // and edges going up add -1.
            if (y1 <= centre && centre < y2)
                crossings.push_back({x1 + (centre - y1) * (x2 - x1) / (y2 - y1), 1});
            if (y2 <= centre && centre < y1)
                crossings.push_back({x1 + (centre - y1) * (x2 - x1) / (y2 - y1), -1});
        }
        // Sorting by x puts the crossings in order along the row.
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        // The span between two neighbouring crossings is inside when the winding summed up to the
        // first of them is not zero; nothing lies beyond the last crossing.
        for (size_t c = 0; c + 1 < crossings.size(); ++c) {
            winding += crossings[c].second;
            if (winding == 0) continue;
            // Pixels whose centres lie from this crossing up to the next.
            const int from = std::max(0, static_cast<int>(std::ceil(crossings[c].first - 0.5)));
            const int to = std::min(w, static_cast<int>(std::ceil(crossings[c + 1].first - 0.5)));
            for (int x = from; x < to; ++x) inside[static_cast<size_t>(y) * w + x] = true;
        }
    }
    return inside;
}

std::optional<Frame> CutOutFace(const Frame& photo, const std::vector<OutlinePoint>& points) {
    const FaceBox box = BoxAround(points);
    const int w = box.Width(), h = box.Height();
    // Fewer than three points, or a box with no width or height, encloses nothing to cut.
    if (points.size() < 3 || w <= 0 || h <= 0) return std::nullopt;
    // Shifting by minus the box's corner puts the polygon into the w x h fill.
    const std::vector<bool> inside = WindingFill(points, -box.m_nBoxLeft, -box.m_nBoxTop, w, h);
    // The cut picture (white inside, black outside) AND the photo, then OR the key picture (black inside,
    // the transparent colour outside). A photo pixel beyond the photo's edge reads as black.
    Frame face(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int px = box.m_nBoxLeft + x, py = box.m_nBoxTop + y;
            const bool onPhoto = px >= 0 && py >= 0 && px < photo.width && py < photo.height;
            const bool in = inside[static_cast<size_t>(y) * w + x];
            // Inside, the mask keeps the photo's low 24 bits and the key adds nothing; outside,
            // the mask clears the pixel and the key colour fills it.
            const uint32_t cut = in ? 0xFFFFFFu : 0;
            const uint32_t key = in ? 0 : kWizardKeyColour;
            face.pixels[static_cast<size_t>(y) * w + x] = (cut & (onPhoto ? photo.At(px, py) : 0)) | key;
        }
    }
    return face;
}

namespace {
// Any pixel outside the picture reads as black.
uint32_t ReadOrBlack(const Frame& picture, int x, int y) {
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return 0;
    return picture.At(x, y);
}

// The 8 bits at that shift, as an int.
int Channel(uint32_t colour, int shift) {
    return static_cast<int>(colour >> shift & 0xFF);
}

// Each blended value is rounded at once, so later steps work on integers.
int Lerp(int from, int to, double fraction) {
    return Nearest(from * (1 - fraction) + to * fraction);
}
}  // namespace

Frame ResizeFace(const Frame& cut) {
    Frame face(kFaceSide, kFaceSide);
    for (int j = 0; j < kFaceSide; ++j) {
        // Sampling starts at the source's top-left corner, not at pixel centres: with a source 40
        // high, row 1 samples 1.25, blending rows 1 and 2 by a quarter.
        const double sy = static_cast<double>(j) * cut.height / kFaceSide;
        const int y0 = static_cast<int>(std::floor(sy));
        // At the last row the lower neighbour is the row itself.
        const int y1 = y0 + 1 < cut.height ? y0 + 1 : y0;
        for (int i = 0; i < kFaceSide; ++i) {
            const double sx = static_cast<double>(i) * cut.width / kFaceSide;
            const int x0 = static_cast<int>(std::floor(sx));
            const int x1 = x0 + 1 < cut.width ? x0 + 1 : x0;
            const uint32_t c00 = ReadOrBlack(cut, x0, y0), c10 = ReadOrBlack(cut, x1, y0);
            const uint32_t c01 = ReadOrBlack(cut, x0, y1), c11 = ReadOrBlack(cut, x1, y1);
            uint32_t colour = 0;
            // Each 8-bit channel is blended along x on both rows, then between the rows; the
            // result stays within 0 to 255, so it fits back at its shift, and the top byte stays
            // 0.
            for (int shift : {16, 8, 0}) {
                const int top = Lerp(Channel(c00, shift), Channel(c10, shift), sx - x0);
                const int bottom = Lerp(Channel(c01, shift), Channel(c11, shift), sx - x0);
                colour |= static_cast<uint32_t>(Lerp(top, bottom, sy - y0)) << shift;
            }
            face.pixels[static_cast<size_t>(j) * kFaceSide + i] = colour;
        }
    }
    return face;
}

}  // namespace pellavan
