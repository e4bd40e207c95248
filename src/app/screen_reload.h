#pragma once
#include <set>
#include <string>
#include <vector>

#include "app/reload_notice.h"

namespace pellavan {

class GameContext;
class System;
class TimerService;

// Reloads the screen shown now from its files, in place, for an author editing it while the game runs.
// The new files are first checked in a game of their own, so a fault in them never reaches the running
// game: it is written to the log as the content checker writes it ("path:line: error: text"), shown in a
// notice where the game has a window, and the old screen stays. Otherwise the screen is built again and
// every object that its new files still give the state it was in goes back to that state.
class ScreenReloader {
  public:
    // `notices`: the game has a window to show a notice over.
    ScreenReloader(GameContext& context, TimerService& timers, bool notices);

    // True when the new screen is shown.
    bool Reload();
    // The folders (disk paths) of the shown screen's own objects, where its files are; empty before the game.
    std::set<std::string> ScreenFolders() const;

  private:
    GameContext& context_;
    ReloadNotice notice_;
    const bool notices_;
};

}  // namespace pellavan
