#pragma once
#include <ostream>
#include <string>

namespace pellavan {

// The content checker: loads every screen of "screens.txt" and every global object, sound, script and
// picture of the game in `gamePath`, checks every script statement in verify mode, and prints what it
// found to `out` (CheckReport). Nothing in the game folder is written. 1 when an error was found, else 0.
int RunContentCheck(const std::string& gamePath, std::ostream& out);

}  // namespace pellavan
