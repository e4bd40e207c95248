#pragma once
#include <ostream>
#include <set>
#include <string>

#include "app/check_report.h"
#include "engine/game_object.h"

namespace pellavan {

// The content checker: loads every screen of "screens.txt" and every global object, sound, script and
// picture of the game in `gamePath`, checks every script statement in verify mode, and prints what it
// found to `out` (CheckReport) in `format`. Nothing in the game folder or in the game is changed. 1 when an
// error was found, else 0.
int RunContentCheck(const std::string& gamePath, std::ostream& out, CheckFormat format = CheckFormat::Text);

// Checks the screen `screenName` as the content checker checks every screen, in a game of its own loaded
// from `gamePath`: what its objects' files and statements hold goes to `report`, what the shared content
// holds does not. Gives the folders of the screen's own (not shared) objects, as full paths.
std::set<std::string> CheckScreen(const std::string& gamePath, const std::string& screenName,
                                  CheckReport& report);

class EngineContext;
// The folders of the objects of a screen's tree that are not shared, as full paths of the game.
std::set<std::string> ObjectFolders(EngineContext& context, const GameObjectPtr& screen);

}  // namespace pellavan
