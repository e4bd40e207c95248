#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/context_extensions.h"
#include "engine/engine_context.h"

namespace pellavan {

class GameObject;

// What the arcade games keep for the whole run.
struct PlayAreaRunState : ContextExtension {
    // The play area of each arcade class that the latest TurnOn made current: only it takes ticks.
    std::map<std::string, std::weak_ptr<GameObject>> current;

    static PlayAreaRunState& Of(EngineContext& context) { return context.Extensions.Get<PlayAreaRunState>(); }
};

}  // namespace pellavan
