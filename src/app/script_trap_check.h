#pragma once
#include <vector>

namespace pellavan {

class CheckReport;
struct ScriptLine;

// Warns at each script line that the parser reads otherwise than it looks, judged by the block the line is
// in: a keyword found inside a longer word or after the first word ("change sendoff" closes a begin block,
// "runstate elsewhere" ends an if branch), "else" with a condition after it (the branch then runs on every
// action), and "If" with a capital (a statement).
void CheckScriptTraps(const std::vector<ScriptLine>& lines, CheckReport& report);

}  // namespace pellavan
