#pragma once
#include <string>

#include "engine/game_object.h"
#include "text/log_sink.h"

namespace pellavan {

// Applies a preferences text ("state_talk runstate_wave xpos_120 visible_off") to an object: position,
// visibility, the state to enter (or "default") and a temporary state to run. `source` names the file and
// line for data warnings.
void ApplyPreferences(GameObject& target, const std::string& preferences, const DataPlace& source);

}  // namespace pellavan
