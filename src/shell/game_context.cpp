/*
 * Builds the game's shared context over the platform services and wires its callbacks into object
 * making, puzzle sound words and the progress bar. Its settings, dialog-mode, run-marker and start
 * methods each forward to the free function of the same name, passing the whole context.
 */
#include "shell/game_context.h"

#include "engine/game_object.h"
#include "games/puzzle/piece_record.h"
#include "shell/access_file.h"
#include "shell/object_factory.h"
#include "shell/progress_window.h"
#include "shell/role_model_character.h"
#include "shell/script_variants.h"
#include "shell/settings.h"
#include "text/testing_object.h"

namespace pellavan {

GameContext::GameContext(System& system_, const Clock& clock_, TimerService& timers_, FileSystem& files_,
                         Random& random_)
    : LogicContext(system_, clock_, timers_, files_, random_),
      UiContext(*this, Difficulty, PersonalizeOn, SafeMode, Access) {
    // Each callback captures this, so none may be called after the context is destroyed.
    MakeKind = [this](const std::string& typeWord) { return MakeObjectKind(*this, typeWord); };
    TakeSoundWord = [this](GameObject& object, const std::string& sound) {
        return TakePuzzleSoundWord(*this, object, sound);
    };
    // Each loaded picture moves the progress bar on by one tick; with no progress bar it does
    // nothing.
    PictureLoaded = [this] {
        if (ProgressBar) ProgressBar->RegisterTick();
    };
}

GameContext::~GameContext() {
    // The start-up windows let go of their character first; the logic layer and the globals go before the
    // loading window they might still report to.
    Forms = FormRegistry();
    TheLogicLayer.reset();
    ReleaseRegistries();
    EventLog.reset();
    ProgressBar.reset();
}

void GameContext::LoadPromptSettings() {
    // The pellavan:: qualification reaches the free function; unqualified, the name would find
    // this member again and recurse.
    pellavan::LoadPromptSettings(*this);
}

void GameContext::SavePromptSettings() {
    pellavan::SavePromptSettings(*this);
}

void GameContext::WriteSafeModeChoice() {
    pellavan::WriteSafeModeChoice(*this);
}

bool GameContext::DialogModeExists() {
    return pellavan::DialogModeExists(*this);
}

void GameContext::WriteDialogMode() {
    pellavan::WriteDialogMode(*this);
}

void GameContext::DeleteSavedSettings() {
    pellavan::DeleteSavedSettings(*this);
}

bool GameContext::RunMarkerSaysRunning() {
    return pellavan::RunMarkerSaysRunning(*this);
}

void GameContext::SaveAccessSettings() {
    pellavan::SaveAccessSettings(*this);
}

void GameContext::StartFromPrompt() {
    pellavan::StartFromPrompt(*this);
}

std::unique_ptr<StartCharacter> GameContext::LoadCharacter() {
    // The start character comes from the role-model character loader; the caller owns what it
    // returns.
    return LoadRoleModelCharacter(*this);
}

}  // namespace pellavan
