#pragma once
#include <cstdint>

namespace pellavan {

class GameContext;

// Fill the global lists at start-up, each entry followed by one step of the progress window.
void LoadGlobalSoundStates(GameContext& context);
void LoadGlobalScriptStates(GameContext& context);
void LoadGlobalGameObjects(GameContext& context);
void LoadGlobalHotspotObjects(GameContext& context);

}  // namespace pellavan
