#pragma once
#include <cstdint>

namespace pellavan {

class GameContext;

// Loads everything, in order, and starts the game: the Load of the main window.
void StartGame(GameContext& context, int32_t windowDC);
// Writes the run marker "GameRunning.txt" with "On" or "Off".
void WriteRunMarker(GameContext& context, bool running);

}  // namespace pellavan
