#pragma once
#include "games/arcade/cell_object.h"

namespace pellavan {

// A brick of the blinker game, which stays put, or the paddle (a good cell), which jumps to its goal.
class CellObject_Blinker : public CellObject {
  public:
    using CellObject::CellObject;

    void Update() override {
        if (!m_bGood) return;
        xval(XGoal);
        yval(YGoal);
    }
    ObjectReport Report() const override {
        ObjectReport report = inner_->Report();
        report.extras += GoalReport() + " expired=" + std::to_string(m_nExpiredTicks);
        return report;
    }

    int16_t m_nExpiredTicks = 0;  // ticks since the brick was hit, counted by the play area
};

}  // namespace pellavan
