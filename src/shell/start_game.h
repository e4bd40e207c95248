#pragma once
#include <cstdint>

namespace pellavan {

class GameContext;

// Loads everything, in order, and starts the game: the Load of the main window.
void StartGame(GameContext& context);
// Writes the run marker "GameRunning.txt" with "On" or "Off".
void WriteRunMarker(GameContext& context, bool running);
// Deletes the partial files (*.new) an ended run left in the folders the game writes to.
void RemoveUnfinishedWrites(GameContext& context);
// The steps of the orderly exit, run by the main loop once the game code asked for it has returned.
void RunExitSteps(GameContext& context);

}  // namespace pellavan
