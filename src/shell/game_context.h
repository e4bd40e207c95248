#pragma once
#include <memory>

#include "logic/logic_context.h"
#include "shell/dialogs/form_registry.h"

namespace pellavan {

class ProgressWindow;

// Everything the game keeps at module level, in one object, so a test can build, run and drop a whole game.
// The layers below each see only their own part of it.
class GameContext : public LogicContext {
  public:
    GameContext(System& system, const Clock& clock, TimerService& timers, FileSystem& files, Random& random);
    ~GameContext();

    bool MainWindow = false;
    std::unique_ptr<ProgressWindow> ProgressBar;
    // The windows before the game: the start window, the dialogs and the photo wizard's stages.
    FormRegistry Forms;
};

}  // namespace pellavan
