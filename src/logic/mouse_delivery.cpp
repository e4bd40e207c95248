#include <string>

#include "logic/game_logic_layer.h"
#include "logic/logic_context.h"
#include "text/string_functions.h"

namespace pellavan {

namespace {
// The pointer's hot spots: where the cursor objects' top-left corners go.
constexpr int kCursorDx = 16, kCursorDy = 8;
constexpr int kPersonDx = 82, kPersonDy = 50;

void MoveTo(const GameObjectPtr& object, int x, int y) {
    if (!object) return;
    object->xval(SaturateInt16(x));
    object->yval(SaturateInt16(y));
}
}  // namespace

void GameLogicLayer::CursorToMouse() {
    if (mouseAt_) MoveTo(m_ptrCursorObject, mouseAt_->first - kCursorDx, mouseAt_->second - kCursorDy);
}

void GameLogicLayer::MapMouseClick(int16_t x, int16_t y) {
    // Each delivery builds the action from the cursor held at that moment: a click that picks up a tool
    // changes the name (and sets the flag) before it would reach the screen below.
    mouseAt_.emplace(x, y);
    CursorToMouse();
    // The exit question is modal: a click beside it would otherwise act on the room behind it.
    if (m_bExitDialog) {
        if (m_ptrCursorsLayer) m_ptrCursorsLayer->UpdateGameObject(x, y, m_strCursorName + "mouseclick");
        m_bCursorJustChanged = false;
        return;
    }
    if (EqualsIgnoreCase(m_strToolsState, "on") && m_ptrToolsLayer)
        m_ptrToolsLayer->UpdateGameObject(x, y, m_strCursorName + "mouseclick");
    if (!m_bCursorJustChanged && m_ptrCurrentScreen)
        m_ptrCurrentScreen->UpdateGameObject(x, y, m_strCursorName + "mouseclick");
    m_bCursorJustChanged = false;
}

void GameLogicLayer::MapMouseCoords(int16_t x, int16_t y) {
    if (context_.PersonalizeOn) MoveTo(m_ptrPersonCursor, x - kPersonDx, y - kPersonDy);
    mouseAt_.emplace(x, y);
    CursorToMouse();
    const std::string action = m_strCursorName + "mouseover";
    if (m_bExitDialog && m_ptrCursorsLayer) m_ptrCursorsLayer->UpdateGameObject(x, y, action);
    if (EqualsIgnoreCase(m_strToolsState, "on") && m_ptrToolsLayer)
        m_ptrToolsLayer->UpdateGameObject(x, y, action);
    if (m_ptrCurrentScreen) m_ptrCurrentScreen->UpdateGameObject(x, y, action);
}

}  // namespace pellavan
