#pragma once
#include "games/arcade/cell_object.h"

namespace pellavan {

// The ball of the blinker game: bounces off the edges, turned by the bricks and the paddle it touches.
class CellObject_BBall : public CellObject {
  public:
    using CellObject::CellObject;

    void Update() override;
    ObjectReport Report() const override;

    // True when the ball and `other` touch: a corner of either lies on the other.
    bool DidWeHitCell(GameObject& other);
    // Sets both dispositions from where the ball is relative to `other` (the paddle or a brick).
    void ChangeDirection(GameObject& other, int16_t velocityX);
    bool DidWeHitTheGutter() const { return m_bHitGutter; }
    void ResetBall();

    int16_t HDisposition() const { return m_nHDisposition; }
    int16_t VDisposition() const { return m_nVDisposition; }

  private:
    int16_t m_nHDisposition = 10;
    int16_t m_nVDisposition = 10;
    bool m_bHitGutter = false;
};

}  // namespace pellavan
