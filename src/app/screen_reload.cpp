/*
 * Rebuilds the current screen from its files while the game runs. ScreenFolders lists the disk
 * folders its objects come from. Reload checks only that screen's content and refuses on any
 * fault. Otherwise it records the old screen's states in a memento, creates a fresh screen, swaps
 * it into the keeper and the logic layer, and replays the states onto it. RestoreStates walks the
 * new tree and matches children by name.
 */
#include "app/screen_reload.h"

#include "app/check_report.h"
#include "app/content_check.h"
#include "engine/game_object_memento.h"
#include "engine/object_creation.h"
#include "logic/game_logic_layer.h"
#include "logic/screen_keeper.h"
#include "media/sound/audio_engine.h"
#include "shell/game_context.h"
#include "text/string_functions.h"

namespace pellavan {

namespace {

// Puts each object of a rebuilt tree back in the state its namesake was in, where its files still have it.
void RestoreStates(GameObject& object, const GameObjectMemento& memento) {
    const std::string& state = memento.m_strCurrentState;
    // A state is replayed only when it differs and the new files still define it; otherwise the
    // fresh default stays.
    if (!EqualsIgnoreCase(object.CurrentState(), state) && object.QueryObjState(state))
        object.ProcessState(state);
    for (const auto& child : object.Children().Snapshot()) {
        // Children added to the files have no kept memento and keep their fresh states.
        if (const auto* kept = memento.m_ptrMementoChildren.Find(child->ObjectName()))
            RestoreStates(*child, **kept);
    }
}

}  // namespace

ScreenReloader::ScreenReloader(GameContext& context, TimerService& timers, bool notices)
    : context_(context), notice_(context.system, timers), notices_(notices) {}

std::set<std::string> ScreenReloader::ScreenFolders() const {
    std::set<std::string> folders;
    const auto layer = context_.TheLogicLayer;
    if (!layer || !layer->m_ptrCurrentScreen) return folders;
    for (const auto& folder : ObjectFolders(context_, layer->m_ptrCurrentScreen))
        folders.insert(context_.files.ToDiskPath(folder));
    return folders;
}

bool ScreenReloader::Reload() {
    const auto layer = context_.TheLogicLayer;
    // Returns false before the game starts or when there is no screen keeper.
    if (!layer || !layer->m_ptrCurrentScreen || !layer->m_ptrScreenKeeper) return false;
    const GameObjectPtr old = layer->m_ptrCurrentScreen;
    ScreenKeeper& keeper = *layer->m_ptrScreenKeeper;
    const ScreenInfoEntry* info = keeper.ScreenInfo().Find(old->ObjectName());
    if (!info) return false;
    // The screen's faults, and only its own: what the shared content holds was there at start-up.
    CheckReport report(context_.files, context_.GamePath);
    const auto folders = CheckScreen(context_.GamePath, info->m_strScreenName, report);
    // Faults outside the screen's own folders are dropped, so a fault in shared content cannot
    // block a reload.
    const auto faults = report.ErrorsBelow(folders);

    if (!faults.empty()) {
        for (const auto& fault : faults) context_.log.Diagnostic(fault);
        // Every fault is logged, but the notice shows only the first.
        if (notices_) notice_.Show("The screen was not reloaded:\n" + faults.front());
        return false;
    }
    // A sound file may have changed under the same name.
    if (context_.audio) context_.audio->ForgetDecoded();
    GameObjectMemento memento;
    old->CreateMemento(memento);
    // The old screen is turned off before the new one is created and turned back on if creation
    // fails, so the player keeps a working screen.
    old->TurnOff();
    const GameObjectPtr fresh =
        CreateGameObject(context_, context_.GamePath + info->m_strScreenFilePath, ParentRef::Of(layer));
    if (!fresh) {
        old->TurnOn();
        return false;
    }
    keeper.Replace(old, fresh);
    // Repointed so that going back does not return to the released object.
    if (layer->m_ptrPreviousScreen == old) layer->m_ptrPreviousScreen = fresh;
    layer->m_ptrCurrentScreen = fresh;
    old->Release(false);
    RestoreStates(*fresh, memento);
    // Turned on only after the states have been restored.
    fresh->TurnOn();
    if (notices_) notice_.Hide();
    return true;
}

}  // namespace pellavan
