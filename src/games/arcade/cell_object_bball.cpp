/*
 * Moves a ball by its two speeds each tick, turns it back at the 800 by 600 edges, and sets a new
 * direction from the angle of contact when it meets another object.
 */
#include "games/arcade/cell_object_bball.h"

#include <algorithm>
#include <cmath>

#include "text/string_functions.h"

namespace pellavan {

namespace {
constexpr double kDegreesPerRadian = 57.295827908797776;
constexpr double kPi = 3.14159;  // the angle rule's own value of pi
constexpr int kPaddleBandTop = 400;

// True when any corner of the box (x, y, w, h) lies on `object`.
bool AnyCornerOn(GameObject& object, int x, int y, int w, int h) {
    for (const int cx : {x, x + w}) {
        for (const int cy : {y, y + h}) {
            if (object.AreWeOnTheObject(SaturateInt16(cx), SaturateInt16(cy))) return true;
        }
    }
    return false;
}

// The angle in degrees, 0 up to 360, of the ball seen from the other object.
double DirectionAngle(int dx, int dy, int otherY) {
    // Straight above or below: 270 only when dy is negative and the other object is at or above y
    // 400, otherwise 90.
    if (dx == 0) return dy < 0 && otherY <= kPaddleBandTop ? 270 : 90;
    double a = std::atan(static_cast<double>(dy) / dx) * kDegreesPerRadian;
    // atan gives -90 to 90, and the quadrant is restored afterwards: dx = -5, dy = 5 gives -45 and
    // then 135.
    if (a < 0 && dx >= 0) {
        a += 360;
    } else if (dx < 0) {
        a += 180;
    }
    return a;
}
}  // namespace

void CellObject_BBall::Update() {
    bool bounced = false;
    const int x = xpos(), y = ypos();
    if (x > 0) {
        if (x + width() >= 800) {
            m_nHDisposition = -10;
            bounced = true;
        }
    } else {
        m_nHDisposition = 10;
        bounced = true;
    }
    if (y > 0) {
        // The bottom edge sets the gutter flag and turns the ball up without the bounce sound.
        if (y + height() >= 600) {
            m_bHitGutter = true;
            m_nVDisposition = -10;
        }
    } else {
        m_nVDisposition = 10;
        bounced = true;
    }
    MoveBy(m_nHDisposition, m_nVDisposition);
    if (bounced) Run("runsound bounce");
}

bool CellObject_BBall::DidWeHitCell(GameObject& other) {
    // The check runs both ways, so an object lying wholly inside the ball still counts as hit.
    return AnyCornerOn(other, xpos(), ypos(), width(), height()) ||
           AnyCornerOn(*this, other.xpos(), other.ypos(), other.width(), other.height());
}

void CellObject_BBall::ChangeDirection(GameObject& other, int16_t /*velocityX*/) {
    const int dx = xpos() - other.xpos();
    const int dy = other.ypos() - ypos();
    const double a = DirectionAngle(dx, dy, other.ypos());
    // Clamping keeps the vertical speed within -20 to 20; a = 30 gives a tangent of about 0.577
    // and a speed of 6.
    const double t = std::clamp(std::tan(a / 180 * kPi), -2.0, 2.0);
    m_nVDisposition = SaturateInt16(NearestEven(t * 10));
    // A zero is bumped to 1 or -1 so the ball never moves flat.
    if (m_nVDisposition == 0) m_nVDisposition = t <= 0 ? -1 : 1;
    m_nHDisposition = 10;
    // At y 400 or below, the half-plane of the angle picks the axis to flip, and 90 flips both.
    // Higher objects flip only the horizontal speed, within 45 degrees of 0 or from 135 up to 225.
    if (other.ypos() >= kPaddleBandTop) {
        if (a <= 90) m_nVDisposition = static_cast<int16_t>(-m_nVDisposition);
        if (a >= 90) m_nHDisposition = static_cast<int16_t>(-m_nHDisposition);
    } else if (a <= 45 || a >= 315 || (a >= 135 && a < 225)) {
        m_nHDisposition = static_cast<int16_t>(-m_nHDisposition);
    }
    Run("runsound bounce");
}

void CellObject_BBall::ResetBall() {
    m_bHitGutter = false;
    m_nHDisposition = 10;
    m_nVDisposition = 10;
    xval(300);
    yval(300);
}

ObjectReport CellObject_BBall::Report() const {
    ObjectReport report = inner_->Report();
    report.extras += " hd=" + std::to_string(m_nHDisposition) + " vd=" + std::to_string(m_nVDisposition) +
                     " gutter=" + (m_bHitGutter ? "1" : "0");
    return report;
}

}  // namespace pellavan
