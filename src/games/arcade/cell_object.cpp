/*
 * Wraps an inner object and adjusts what reaches it: loads go out with the game path prefixed,
 * "reset" returns the inner object to its default state, and statements always reach it outside
 * verify mode.
 */
#include "games/arcade/cell_object.h"

#include "engine/engine_context.h"
#include "text/string_functions.h"

namespace pellavan {

void CellObject::LoadObject(LoadRequest& request) {
    request.dataFileName = Context().GamePath + request.dataFileName;
    // The request's preferences text is replaced before the inner load.
    request.preferences = "unused";
    inner_->LoadObject(request);
}

void CellObject::HandleMessage(std::string& message, const GameObjectPtr& child, bool verifyMode,
                               bool& isValid) {
    if (EqualsIgnoreCase(message, "reset")) {
        inner_->ProcessState("default");
        return;
    }
    inner_->HandleMessage(message, child, verifyMode, isValid);
}

void CellObject::Interpret(const std::string& statement, bool /*verifyMode*/, bool& /*isValid*/) {
    // The caller's verify flag is dropped and its isValid is never written, so a check through the
    // cell leaves isValid as the caller set it.
    bool isValid = false;
    inner_->Interpret(statement, false, isValid);
}

void CellObject::Run(const std::string& statement) {
    bool isValid = false;
    Interpret(statement, false, isValid);
}

void CellObject::Send(const std::string& message) {
    std::string text = message;
    bool isValid = false;
    HandleMessage(text, nullptr, false, isValid);
}

void CellObject::MoveBy(int dx, int dy) {
    // Widened to long long first so the sum cannot wrap before saturating; for example, 32760 + 20
    // gives 32767.
    xval(SaturateInt16(static_cast<long long>(xpos()) + dx));
    yval(SaturateInt16(static_cast<long long>(ypos()) + dy));
}

std::string CellObject::GoalReport() const {
    return " goal=" + std::to_string(XGoal) + "," + std::to_string(YGoal) + " good=" + (m_bGood ? "1" : "0");
}

}  // namespace pellavan
