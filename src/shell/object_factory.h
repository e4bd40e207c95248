#pragma once
#include <string>

#include "engine/game_object.h"

namespace pellavan {

class EngineContext;

// The kind for a type word (without regard to case), or nothing for a word that names none.
GameObjectPtr MakeObjectKind(EngineContext& context, const std::string& typeWord);

}  // namespace pellavan
