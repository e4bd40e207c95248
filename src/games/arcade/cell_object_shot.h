#pragma once
#include "games/arcade/cell_object.h"

namespace pellavan {

// A shot of the shooter game: flies straight up (the child's) or down (an enemy's) from where it started;
// once it hits something it plays out for two more ticks and hides.
class CellObject_Shot : public CellObject {
  public:
    explicit CellObject_Shot(EngineContext& context);

    using CellObject::TurnOn;
    void TurnOn(int16_t xMax, int16_t yMax);
    void SetGoal(int16_t x, int16_t y) override {
        m_nStartX = x;
        m_nStartY = y;
    }
    void Update() override;
    void Reset();
    bool GettingDestroyed() const { return m_bGettingDestroyed; }
    void SetGettingDestroyed(bool value);
    ObjectReport Report() const override;

  private:
    int16_t m_nStartX = 0;
    int16_t m_nStartY = 0;
    int16_t m_nTravelled = 0;
    int16_t m_nSpeed = 12;
    int16_t m_nLife = 100;
    int16_t m_nBottom = 600;
    bool m_bGettingDestroyed = false;
    int16_t m_nXMax = 0;
    int16_t m_nYMax = 0;
};

}  // namespace pellavan
