#pragma once
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "app/tour/dump_view.h"

namespace pellavan {

class DemoPlayer;

// Called once per look during a game, with the number of looks before it.
using PlayStep = std::function<void(int step)>;

// A point of `cell` that no other of `others` covers, so a click there reaches that cell alone.
std::optional<std::pair<int, int>> LonePoint(const SeenObject& cell, const std::vector<SeenObject>& others);

// The three arcade games of the demo's second floor, each started with its play button from its own screen
// and played with the mouse until it ends: to win, or to lose.

// The germ game: to win, click each germ where no healthy cell covers it; to lose, click healthy cells.
void PlayGermGame(DemoPlayer& player, bool win, const PlayStep& eachStep = {});
// The plaque game: to win, keep the paddle under the ball, hitting it at a changing place so that it does
// not bounce along one path for ever; to lose, keep the paddle away. A lost ball waits for the replay button.
void PlayPlaqueGame(DemoPlayer& player, bool win, const PlayStep& eachStep = {});
// The space game: to win, stand under the lowest germ ship and fire; to lose, stand under them without
// firing.
void PlaySpaceGame(DemoPlayer& player, bool win, const PlayStep& eachStep = {});

}  // namespace pellavan
