/*
 * Keeps the outline as one segment per clicked point, joined back to the point before;
 * m_nNextPoint counts one past the points held.
 */
#include "ui/wizard/photo_outline.h"

namespace pellavan {

void PhotoOutline::AddPoint(int16_t x, int16_t y) {
    PolygonLine line{x, y, x, y};
    if (!lines_.empty()) {
        // Each new segment ends at the previous segment's clicked point.
        line.m_nTrueX2 = lines_.back().m_nTrueX1;
        line.m_nTrueY2 = lines_.back().m_nTrueY1;
    }
    lines_.push_back(line);
    ++m_nNextPoint;
}

void PhotoOutline::Undo() {
    const int count = Count();
    if (count == 0) return;
    if (count <= 2) {
        ResetLines();
        return;
    }
    lines_.pop_back();
    // After the pop, count - 1 points remain, so the next point takes number count.
    m_nNextPoint = static_cast<int16_t>(count);
}

void PhotoOutline::ResetLines() {
    lines_.clear();
    m_nNextPoint = 1;
}

std::vector<OutlinePoint> PhotoOutline::Points() const {
    std::vector<OutlinePoint> points;
    for (const auto& line : lines_) points.push_back({line.m_nTrueX1, line.m_nTrueY1});
    return points;
}

}  // namespace pellavan
