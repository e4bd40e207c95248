#pragma once
#include "games/arcade/cell_object.h"

namespace pellavan {

// A ship of the shooter game: an enemy swings up to 150 pixels right of its goal and fires at random; the
// child's ship (a good cell) jumps to its goal.
class CellObject_Shooter : public CellObject {
  public:
    explicit CellObject_Shooter(EngineContext& context);

    using CellObject::TurnOn;
    void TurnOn(int16_t xMax, int16_t yMax);
    void Update() override;
    ObjectReport Report() const override;

    int16_t m_nExpiredTicks = 0;  // ticks since the ship was hit, counted by the play area

  private:
    int16_t m_nSwing = 0;
    int16_t m_nSwingSpeed;
    bool m_bSwingRight = true;
    int16_t m_nFireOdds = 150;
    int16_t m_nXMax = 0;
    int16_t m_nYMax = 0;
};

}  // namespace pellavan
