#pragma once
#include <memory>

#include "engine/engine_context.h"
#include "media/access_settings.h"

namespace pellavan {

class GameLogicLayer;

// The engine's context with the logic layer that routes the game's messages.
class LogicContext : public EngineContext {
  public:
    using EngineContext::EngineContext;
    ~LogicContext();

    std::shared_ptr<GameLogicLayer> TheLogicLayer;
    // Captions, keyboard access and scanning, as the parent set them (Access.txt) or the command line.
    AccessSettings Access;
};

}  // namespace pellavan
