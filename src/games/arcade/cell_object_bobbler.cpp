/*
 * Moves a bobbler cell by its two dispositions each tick and turns it back from the edges of an
 * 800 by 600 area. The starting dispositions come from DrawNearest, and every bounce replaces them
 * with a fixed 10 or 8.
 */
#include "games/arcade/cell_object_bobbler.h"

#include "games/arcade/arcade_random.h"

namespace pellavan {

CellObject_Bobbler::CellObject_Bobbler(EngineContext& context)
    : CellObject(context),
      m_nHDisposition(DrawNearest(context, 8, -4)),
      m_nVDisposition(DrawNearest(context, 10, -5)) {}

void CellObject_Bobbler::Update() {
    const int x = xpos(), y = ypos();
    // Zero or less always sends the cell right. Between the edges the disposition is kept: x=790
    // with width 20 gives 810 >= 800, which turns it to -10.
    if (x > 0) {
        if (x + width() >= 800) m_nHDisposition = -10;
    } else {
        m_nHDisposition = 10;
    }
    if (y > 0) {
        if (y + height() >= 600) m_nVDisposition = -8;
    } else {
        m_nVDisposition = 8;
    }
    MoveBy(m_nHDisposition, m_nVDisposition);
}

ObjectReport CellObject_Bobbler::Report() const {
    ObjectReport report = inner_->Report();
    report.extras += " hd=" + std::to_string(m_nHDisposition) + " vd=" + std::to_string(m_nVDisposition);
    return report;
}

}  // namespace pellavan
