#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/game_object.h"

namespace pellavan {

class EngineContext;

// Objects nest no deeper than this: far beyond any screen's tree, far short of exhausting the stack.
constexpr size_t kDeepestNesting = 64;

// Builds the object described by a header file (a full path) and loads it. A type word that names no kind,
// a missing or cut-short header gives nothing; data problems go to the context's log.
GameObjectPtr CreateGameObject(EngineContext& context, const std::string& headerPath,
                               const ParentRef& parent);

// The name that "<RootObjectName>\" stands for: the object name without "tool", "cursor" and "object".
std::string RootObjectName(const std::string& objectName);

}  // namespace pellavan
