#pragma once
#include "games/arcade/cell_object.h"

namespace pellavan {

// A drifting cell of the bobbler game: a slow random start, then full speed back from every edge it meets.
class CellObject_Bobbler : public CellObject {
  public:
    explicit CellObject_Bobbler(EngineContext& context);

    void Update() override;
    ObjectReport Report() const override;

    int16_t HDisposition() const { return m_nHDisposition; }
    int16_t VDisposition() const { return m_nVDisposition; }

  private:
    int16_t m_nHDisposition;
    int16_t m_nVDisposition;
};

}  // namespace pellavan
