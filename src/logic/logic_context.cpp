#include "logic/logic_context.h"

#include "logic/game_logic_layer.h"

namespace pellavan {

// The logic layer goes first: it releases the screens, which still reach the registries below.
LogicContext::~LogicContext() {
    TheLogicLayer.reset();
}

}  // namespace pellavan
