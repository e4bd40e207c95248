#pragma once
#include <cstdint>

namespace pellavan {

class GameContext;

// Makes the global lists and the animation timers, empty, before anything is loaded into them.
void CreateGlobalRegistries(GameContext& context);
// Fill the global lists at start-up, each entry followed by one step of the progress window.
void LoadGlobalSoundStates(GameContext& context);
void LoadGlobalScriptStates(GameContext& context);
void LoadGlobalGameObjects(GameContext& context);
void LoadGlobalHotspotObjects(GameContext& context);

}  // namespace pellavan
