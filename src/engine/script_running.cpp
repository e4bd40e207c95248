/*
 * Runs and checks an object's named scripts. RunScript executes one with the action as its only
 * variable. ScriptCheck reprints a script and feeds each statement to the object's Interpret in
 * verify mode. Verify applies that check to each state of the object and then of its children.
 */
#include <string>
#include <vector>

#include "engine/generic_game_object.h"
#include "engine/obj_state.h"
#include "engine/script_state.h"
#include "engine/variable.h"
#include "text/string_functions.h"

namespace pellavan {

void GenericGameObject::RunScript(const std::string& name, const std::string& action) {
    auto* found = m_ptrScriptStates.Find(name);
    // An unknown name or an empty slot runs nothing.
    if (!found || !*found) return;
    // Both the script and the object stay alive while it runs, whatever its statements release.
    const std::shared_ptr<ScriptState> script = *found;
    const GameObjectPtr self = Derived();
    script->Execute(ActionVariables(action), *self);
}

void GenericGameObject::RunCurrentScript(const std::string& action) {
    if (!m_ptrCurrObjState || EqualsIgnoreCase(m_ptrCurrObjState->ScriptState, "nothing")) return;
    RunScript(m_ptrCurrObjState->ScriptState, action);
}

bool GenericGameObject::ScriptCheck(const std::string& name) {
    if (EqualsIgnoreCase(name, "nothing")) return true;
    auto* found = m_ptrScriptStates.Find(name);
    if (!found || !*found) return false;
    std::vector<std::string> printed;
    (*found)->PrintScript(printed);
    bool valid = true;
    for (const auto& line : printed) {
        // Lines are skipped by substring, so a statement whose text holds "end" or "begin"
        // anywhere, such as "sendmessage", is not checked either.
        if (ContainsIgnoreCase(line, "begin") || ContainsIgnoreCase(line, "end") ||
            ContainsIgnoreCase(line, "if "))
            continue;
        bool lineValid = true;
        Derived()->Interpret(line, true, lineValid);
        // Lines after a failing one are still interpreted, so every warning gets written.
        valid = valid && lineValid;
    }
    return valid;
}

void GenericGameObject::Verify() {
    // Every state's script is checked; the warnings verify mode writes are the only report.
    for (const auto& state : m_ptrObjStates.Snapshot()) {
        if (!EqualsIgnoreCase(state->ScriptState, "nothing")) ScriptCheck(state->ScriptState);
    }
    for (const auto& child : m_Children.Snapshot()) child->Verify();
}

}  // namespace pellavan
