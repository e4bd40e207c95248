#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/game_object.h"

namespace pellavan {

class GameContext;

// Objects nest no deeper than this: far beyond any screen's tree, far short of exhausting the stack.
constexpr size_t kDeepestNesting = 64;

// Builds the object described by a header file (a full path) and loads it. A type word that names no kind,
// a missing or cut-short header gives nothing; data problems are reported on standard error.
GameObjectPtr CreateGameObject(GameContext& context, const std::string& headerPath, int32_t surface,
                               const ParentRef& parent);

// The kind for a type word (without regard to case), or nothing for a word that names none.
GameObjectPtr MakeObjectKind(GameContext& context, const std::string& typeWord);

// The name that "<RootObjectName>\" stands for: the object name without "tool", "cursor" and "object".
std::string RootObjectName(const std::string& objectName);

}  // namespace pellavan
