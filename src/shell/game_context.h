#pragma once
#include <memory>

#include "logic/logic_context.h"
#include "ui/ui_context.h"

namespace pellavan {

class ProgressWindow;

// Everything the game keeps at module level, in one object, so a test can build, run and drop a whole game.
// The layers below each see only their own part of it; the windows before the game see it as their context.
class GameContext : public LogicContext, public UiContext {
  public:
    GameContext(System& system, const Clock& clock, TimerService& timers, FileSystem& files, Random& random);
    ~GameContext();

    bool MainWindow = false;
    std::unique_ptr<ProgressWindow> ProgressBar;

    void LoadPromptSettings() override;
    void SavePromptSettings() override;
    void WriteSafeModeChoice() override;
    bool DialogModeExists() override;
    void WriteDialogMode() override;
    void DeleteSavedSettings() override;
    bool RunMarkerSaysRunning() override;
    void SaveAccessSettings() override;
    void StartFromPrompt() override;
    std::unique_ptr<StartCharacter> LoadCharacter() override;
};

}  // namespace pellavan
