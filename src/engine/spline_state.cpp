#include "engine/spline_state.h"

#include <cmath>

#include "text/data_file_reader.h"
#include "text/number_field.h"
#include "text/string_functions.h"

namespace pellavan {

namespace {
constexpr NumberField kStep{"the step"};
int16_t Whole(double value) {
    return SaturateInt16(NearestEven(value));
}
double Direction(double value) {
    return value < 0 ? -1.0 : 1.0;
}
}  // namespace

bool SplineState::ProcessDirective(DataFileReader& info) {
    std::string lines[9];
    for (auto& line : lines) {
        if (!info.NextOfRecord(line, "spline definition")) return false;
    }
    loop_ = EqualsIgnoreCase(lines[2], "loop");
    label_ = lines[3];
    const int stepLine = info.LineNumber() - 4;
    step_ = kStep.Read({info.Log(), info.Path(), stepLine}, lines[4]).value_or(0);
    if (step_ == 0)
        info.Log().Warn(info.Path(), stepLine, "a step of 0 never moves the object along its path");
    xs_.clear();
    ys_.clear();
    for (const auto& word : SplitWords(lines[5], " ")) xs_.push_back(LeadingNumber(word));
    for (const auto& word : SplitWords(lines[6], " ")) ys_.push_back(LeadingNumber(word));
    // A path needs two points or more, one y for every x, and no point repeated in a row (its segment
    // could never be reached).
    bool travelable = xs_.size() >= 2 && xs_.size() == ys_.size();
    for (size_t i = 1; travelable && i < xs_.size(); ++i) {
        if (xs_[i] == xs_[i - 1] && ys_[i] == ys_[i - 1]) travelable = false;
    }
    if (!travelable) {
        info.Warn(
            "the spline needs two or more distinct points with as many y as x coordinates; it is ignored");
        xs_.clear();
        ys_.clear();
        return false;
    }
    segment_ = 0;
    done_ = false;
    MoveToFirstPoint();
    return true;
}

void SplineState::MoveToFirstPoint() {
    currentX_ = PointX(0);
    currentY_ = PointY(0);
    point_.SetParams(Whole(currentX_), Whole(currentY_));
}

bool SplineState::Reached(size_t i) const {
    if (i == 0) return true;
    const double dx = PointX(i) - PointX(i - 1);
    const double dy = PointY(i) - PointY(i - 1);
    const bool horizontal = dx <= 0 ? point_.X <= PointX(i) : point_.X >= PointX(i);
    const bool vertical = dy <= 0 ? point_.Y <= PointY(i) : point_.Y >= PointY(i);
    return horizontal && vertical;
}

CoordObject SplineState::GetNextCoords() {
    if (xs_.empty() || done_) return point_;
    // Move on to the next segment when this one is reached, then one step along it.
    if (Reached(segment_)) ++segment_;
    if (segment_ <= LastPoint()) {
        const size_t i = segment_;
        const double dy = PointY(i) - PointY(i - 1);
        const double dx = static_cast<double>(NearestEven(PointX(i) - PointX(i - 1)));
        if (dx != 0) {
            currentX_ += step_ * Direction(dx);
            currentY_ += step_ * std::fabs(dy / dx) * (dy < 0 ? -1.0 : (dy > 0 ? 1.0 : 0.0));
        } else {
            currentY_ += step_ * Direction(dy);  // a vertical segment; no change at all counts as downwards
        }
        point_.SetParams(Whole(currentX_), Whole(currentY_));
    }
    // The point is this step's result; at the last point the path starts over or stops.
    const CoordObject result = point_;
    if (segment_ == LastPoint() && Reached(segment_)) {
        if (loop_) {
            segment_ = 0;
            MoveToFirstPoint();
        } else {
            done_ = true;
        }
    }
    return result;
}

}  // namespace pellavan
