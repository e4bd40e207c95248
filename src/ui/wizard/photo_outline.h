#pragma once
#include <cstdint>
#include <vector>

namespace pellavan {

struct OutlinePoint {
    int16_t x = 0, y = 0;
};

// One segment of the outline: the clicked point (m_nTrueX1, m_nTrueY1) joined to the point before it (the
// first segment joins its point to itself). Coordinates are photo pixels and never change with scrolling.
struct PolygonLine {
    int16_t m_nTrueX1 = 0, m_nTrueY1 = 0;
    int16_t m_nTrueX2 = 0, m_nTrueY2 = 0;
};

// The face outline the user clicks on the photo. m_nNextPoint is the number the next point will take, so
// the outline holds m_nNextPoint - 1 points.
class PhotoOutline {
  public:
    void AddPoint(int16_t x, int16_t y);
    // Takes back the last point; with two points both go, as the first one alone is no line to undo to.
    void Undo();
    void ResetLines();

    int16_t m_nNextPoint = 1;
    int Count() const { return m_nNextPoint - 1; }
    const std::vector<PolygonLine>& Lines() const { return lines_; }
    // The clicked points in the order they were clicked.
    std::vector<OutlinePoint> Points() const;

  private:
    std::vector<PolygonLine> lines_;
};

}  // namespace pellavan
