#pragma once
#include <functional>
#include <iosfwd>
#include <string>

#include "app/script.h"

namespace pellavan {

class GameSession;

// Carries out one script command. `wait` is handed to `waitFor`, which differs between headless and real
// runs. Returns "" or an error text; an abort's ExitSignal passes through.
std::string RunScriptCommand(const ScriptCommand& command, GameSession& session, std::ostream& out,
                             const std::function<void(int64_t)>& waitFor);

}  // namespace pellavan
