/*
 * Moves a shot along the column it started in, up for a good shot and down for an enemy's. SetGoal
 * stores the start and Reset rearms the shot. SetGettingDestroyed starts a countdown that Update
 * ends by hiding the shot.
 */
#include "games/arcade/cell_object_shot.h"

#include "text/string_functions.h"

namespace pellavan {

CellObject_Shot::CellObject_Shot(EngineContext& context) : CellObject(context) {
    // Resetting here means a new shot starts in the "default" state with life 100, speed 12 and
    // bottom 600.
    Reset();
}

void CellObject_Shot::TurnOn(int16_t xMax, int16_t yMax) {
    m_nXMax = xMax;
    m_nYMax = yMax;
    inner_->TurnOn();
}

void CellObject_Shot::Reset() {
    m_nTravelled = 0;
    m_bGettingDestroyed = false;
    m_nSpeed = 12;
    m_nLife = 100;
    inner_->ProcessState("default");
    m_nBottom = 600;
}

void CellObject_Shot::SetGettingDestroyed(bool value) {
    m_bGettingDestroyed = value;
    if (value) inner_->ProcessState("bad");
    // Life becomes 2 for either value. With value true, Update counts it 2 to 1, then 1 to 0, and
    // hides the shot on the third tick, putting life back at 100.
    m_nLife = 2;
}

void CellObject_Shot::Update() {
    // Life drops only while the shot is being destroyed, so a shot that was never hit keeps 100
    // and never takes this branch.
    if (m_nLife == 0) {
        SetVisible(false);
        m_nLife = 100;
        return;
    }
    if (m_bGettingDestroyed) --m_nLife;
    xval(m_nStartX);
    if (m_bGood) {
        yval(SaturateInt16(static_cast<long long>(m_nStartY) - m_nTravelled));
        // Take a start of 500: travelled goes 0, 12, ..., 492, 504. At 504 the shot is placed at
        // y=-4 and hidden, and travelled stops growing.
        if (m_nStartY < m_nTravelled) {
            SetVisible(false);
        } else {
            m_nTravelled = SaturateInt16(static_cast<long long>(m_nTravelled) + m_nSpeed);
        }
        return;
    }
    const long long y = static_cast<long long>(m_nStartY) + m_nTravelled;
    yval(SaturateInt16(y));
    // The wide y is compared before saturation, so an enemy shot hides as soon as it passes 600.
    if (y > m_nBottom) {
        SetVisible(false);
    } else {
        m_nTravelled = SaturateInt16(static_cast<long long>(m_nTravelled) + m_nSpeed);
    }
}

ObjectReport CellObject_Shot::Report() const {
    ObjectReport report = inner_->Report();
    report.extras += " start=" + std::to_string(m_nStartX) + "," + std::to_string(m_nStartY) +
                     " good=" + (m_bGood ? "1" : "0") + " travelled=" + std::to_string(m_nTravelled) +
                     " life=" + std::to_string(m_nLife) + " destroyed=" + (m_bGettingDestroyed ? "1" : "0");
    return report;
}

}  // namespace pellavan
