#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pellavan {

class DataFileReader;

// A point with 16-bit coordinates.
struct CoordObject {
    int16_t X = 0;
    int16_t Y = 0;
    void SetParams(int16_t x, int16_t y) {
        X = x;
        Y = y;
    }
};

// A motion path: points joined by straight segments, travelled a fixed step at a time.
class SplineState {
  public:
    void Initialize(int16_t, int16_t) {}
    // One step along the path; the point reached.
    CoordObject GetNextCoords();
    bool IsSplineDone() const { return done_; }
    // Reads the nine lines of a path from the directive file; false (with a warning) on a path that
    // could never be travelled.
    bool ProcessDirective(DataFileReader& info);

  private:
    double PointX(size_t i) const { return xs_[i]; }
    double PointY(size_t i) const { return ys_[i]; }
    size_t LastPoint() const { return xs_.size() - 1; }
    bool Reached(size_t i) const;
    void MoveToFirstPoint();

    CoordObject point_;
    double currentX_ = 0, currentY_ = 0;
    int16_t step_ = 0;
    bool loop_ = false;
    bool done_ = false;
    std::vector<double> xs_, ys_;
    size_t segment_ = 0;
    std::string label_;
};

}  // namespace pellavan
