#include <string>

#include "engine/generic_game_object.h"
#include "engine/script_state.h"
#include "shell/string_functions.h"

namespace pellavan {

void GenericGameObject::RunScript(const std::string& /*name*/, const std::string& /*action*/) {}

bool GenericGameObject::ScriptCheck(const std::string& script) {
    return EqualsIgnoreCase(script, "nothing") || m_ptrScriptStates.Contains(script);
}

}  // namespace pellavan
