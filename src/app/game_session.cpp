/*
 * Runs one game session on the given system services. The constructor wires the shared context to
 * the audio engine, the back-end and photo loaders, the command-line overrides and an off-screen
 * painter. Start either hands control to the start windows or, when dialogs are skipped, starts
 * straight from the prompt settings; both paths end in ShowGameWindow. Finish must come after the
 * exit has been asked for, and the screen queries read the logic layer's current screen.
 */
#include "app/game_session.h"

#include "logic/game_logic_layer.h"
#include "media/graphics/device/graphics_devices.h"
#include "media/graphics/device/photo_decoder.h"
#include "platform/exit_signal.h"
#include "platform/sdl/off_screen_form.h"
#include "platform/user_data_folder.h"
#include "shell/access_file.h"
#include "shell/settings.h"
#include "shell/start_game.h"

namespace pellavan {

// The seed is --seed when given, else the clock's milliseconds, so unseeded runs differ. context_
// refers into services_, and screen_ and reloader_ are built on it, so the member order matters.
// Reload notices are shown only outside headless runs.
GameSession::GameSession(System& system, const Clock& clock, AudioEngine& audio, const Options& options,
                         const std::string& gamePath)
    : system_(system),
      services_(system, clock, options.seed.value_or(static_cast<uint64_t>(clock.NowMs())), gamePath),
      context_(services_.context),
      screen_(context_),
      reloader_(context_, services_.timers, !options.headless),
      skipDialogs_(options.skipDialogs),
      options_(options) {
    // A game folder that cannot be written (an installed game) keeps what the game writes per user.
    if (const std::string writes = WritesFolder(gamePath); writes != gamePath)
        services_.files.KeepWritesIn(gamePath, writes);
    context_.audio = &audio;
    context_.MakeBackEnd = CreateBackEnd;
    context_.LoadPhoto = LoadPhotoFile;
    context_.BackendOverride = options.backend;
    context_.SeedOverride = options.seed;
    // The font cache is made on the first off-screen paint and then reused. The lambda captures
    // this, so it must not be called after the session is gone.
    context_.PaintOffScreen = [this](const FormContent& content) {
        if (!fonts_) fonts_ = std::make_unique<FontCache>();
        return PaintFormOffScreen(content, *fonts_);
    };
}

void GameSession::LoadAccess() {
    LoadAccessSettings(context_);
    AccessSettings& access = context_.Access;
    // The command line can only turn these on; it never turns off what Access.txt set.
    access.captions = access.captions || options_.captions;
    access.keys = access.keys || options_.keys;
    if (options_.scanSeconds) {
        access.scan = true;
        access.scanSeconds = *options_.scanSeconds;
    }
}

void GameSession::Start() {
    LoadAccess();
    if (!skipDialogs_) {
        // StartWindows calls back into ShowGameWindow once the player starts, so Start returns
        // here without the game running yet.
        startWindows_.emplace(context_, [this] { ShowGameWindow(); });
        startWindows_->Load();
        return;
    }
    // As if "play" had been pressed on the prompt once it had loaded its settings.
    context_.GameRunningFlag = true;
    LoadPromptSettings(context_);
    StartFromPrompt(context_);
    ShowGameWindow();
}

void GameSession::ShowGameWindow() {
    // TakeGameStarted clears only the one-shot flag; gameStarted_ stays true.
    gameStarted_ = gameJustStarted_ = true;
    system_.OpenMainWindow(GameScreen::kCaption);
    system_.SetMainWindowIcon(
        context_.files.ToDiskPath(context_.GamePath + "\\Info\\GlobalReferences\\icon.bmp"));
    screen_.Load();
}

void GameSession::Finish() {
    RunExitSteps(context_);
    system_.CloseMainWindow();
}

}  // namespace pellavan

namespace pellavan {

const void* GameSession::CurrentScreen() const {
    // The screen's address serves only as an identity to compare between calls.
    return context_.TheLogicLayer ? context_.TheLogicLayer->m_ptrCurrentScreen.get() : nullptr;
}

bool GameSession::HasFirstScreen() const {
    return context_.TheLogicLayer && context_.TheLogicLayer->m_ptrCurrentScreen;
}

}  // namespace pellavan
