/*
 * Drives a shooter ship each tick. A good cell jumps to its goal. An enemy swings to the right of
 * its goal and now and then asks its parent ShotLauncher to fire from where it now stands.
 */
#include "games/arcade/cell_object_shooter.h"

#include "games/arcade/arcade_random.h"
#include "games/arcade/shot_launcher.h"

namespace pellavan {

namespace {
constexpr int kSwingWidth = 150;
}

CellObject_Shooter::CellObject_Shooter(EngineContext& context)
    : CellObject(context), m_nSwingSpeed(DrawNearest(context, 2, 3)) {}

void CellObject_Shooter::TurnOn(int16_t xMax, int16_t yMax) {
    m_nXMax = xMax;
    m_nYMax = yMax;
    inner_->TurnOn();
    // Each TurnOn puts the firing odds back at 150.
    m_nFireOdds = 150;
}

void CellObject_Shooter::Update() {
    if (m_bGood) {
        xval(XGoal);
        yval(YGoal);
        return;
    }
    // The position uses the previous tick's swing, and the step below only shows on the next tick.
    xval(SaturateInt16(static_cast<long long>(XGoal) + m_nSwing));
    yval(YGoal);
    m_nSwing =
        SaturateInt16(static_cast<long long>(m_nSwing) + (m_bSwingRight ? m_nSwingSpeed : -m_nSwingSpeed));
    // The swing turns when it reaches 150 or drops to 0. With speed 4 it runs 4, 8, ..., 148, 152,
    // then steps back down to 0 and turns again.
    if (m_nSwing >= kSwingWidth || m_nSwing <= 0) m_bSwingRight = !m_bSwingRight;
    // The ship fires only when the draw comes out exactly 1.
    if (DrawNearest(Context(), m_nFireOdds, 0) != 1) return;
    // There is no shot when the parent is gone or is not a ShotLauncher.
    auto* launcher = dynamic_cast<ShotLauncher*>(Parent().object.lock().get());
    if (launcher) launcher->EnemyFire(xpos(), ypos());
}

ObjectReport CellObject_Shooter::Report() const {
    ObjectReport report = inner_->Report();
    report.extras += GoalReport() + " expired=" + std::to_string(m_nExpiredTicks) +
                     " swing=" + std::to_string(m_nSwing) + " swingright=" + (m_bSwingRight ? "1" : "0");
    return report;
}

}  // namespace pellavan
