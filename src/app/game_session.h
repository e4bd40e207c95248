#pragma once
#include <memory>
#include <optional>
#include <utility>

#include "app/command_line.h"
#include "app/screen_reload.h"
#include "media/sound/audio_engine.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/random.h"
#include "platform/sdl/font_finder.h"
#include "platform/system.h"
#include "platform/timer_service.h"
#include "shell/game_context.h"
#include "shell/game_screen.h"
#include "shell/game_services.h"
#include "ui/dialogs/start_windows.h"

namespace pellavan {

// One run of the game on given system services: the context with its timers, files and random numbers.
class GameSession {
  public:
    // `audio` is the run's sound service; it must outlive the session.
    GameSession(System& system, const Clock& clock, AudioEngine& audio, const Options& options,
                const std::string& gamePath);

    // Shows the start window, or with --skip-dialogs opens the main window and loads it, which starts the
    // game. May ask for the exit, or raise ExitSignal for an abort.
    void Start();
    // True once the main window has been loaded, and only the first time it is asked after that.
    bool TakeGameStarted() { return std::exchange(gameJustStarted_, false); }
    bool GameStarted() const { return gameStarted_; }
    // The game code that ran last asked for the orderly exit.
    bool ExitRequested() const { return context_.ExitRequested; }
    // The orderly exit, once it has been asked for.
    void Finish();
    // False when start-up found no first screen to show: a real run has nothing to play, and no way out.
    bool HasFirstScreen() const;
    // The screen shown now, to tell when it changes; nullptr before the game.
    const void* CurrentScreen() const;

    GameContext& Context() { return context_; }
    GameScreen& Screen() { return screen_; }
    TimerService& Timers() { return services_.timers; }
    System& Sys() { return system_; }
    ScreenReloader& Reloader() { return reloader_; }

  private:
    System& system_;
    GameServices services_;
    GameContext& context_;
    GameScreen screen_;
    ScreenReloader reloader_;
    // Made only for a run that starts at the start window, so --skip-dialogs runs have none of its windows.
    std::optional<StartWindows> startWindows_;
    const bool skipDialogs_;
    const Options options_;
    std::unique_ptr<FontCache> fonts_;  // the caption band's words, opened when first shown
    bool gameStarted_ = false;
    bool gameJustStarted_ = false;

    void ShowGameWindow();
    // Access.txt, then what the command line turns on for this run.
    void LoadAccess();
};

}  // namespace pellavan
