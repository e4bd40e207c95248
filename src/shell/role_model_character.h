#pragma once
#include <memory>

#include "ui/ui_context.h"

namespace pellavan {

class EngineContext;

// Builds the start window's character from "\Info\rolemodel\patientobj.txt" and turns it on; nothing when
// the game has none. The game counts as running from here on.
std::unique_ptr<StartCharacter> LoadRoleModelCharacter(EngineContext& context);

}  // namespace pellavan
