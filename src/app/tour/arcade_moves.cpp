#include "app/tour/arcade_moves.h"

#include <string>

#include "app/tour/demo_player.h"

namespace pellavan {

namespace {

constexpr int kStep = 40;         // shorter than every tick period, so each tick is seen
constexpr int kMostSteps = 6000;  // four minutes of play: a game that has not ended by then never will

// Starts the game on its screen and runs `move` once per look until the screen is left; a step waits for the
// next unless its move took the time itself.
void Play(DemoPlayer& player, const PlayStep& eachStep, const std::function<bool(int step)>& move) {
    player.ClickOn("Play1");
    const std::string screen = player.Screen();
    for (int step = 0; step < kMostSteps; ++step) {
        player.Look();
        if (player.Screen() != screen) break;
        const bool waited = move(step);
        if (eachStep) eachStep(step);
        if (!waited) player.Wait(kStep);
    }
}

}  // namespace

std::optional<std::pair<int, int>> LonePoint(const SeenObject& cell, const std::vector<SeenObject>& others) {
    for (int r = 0; r <= cell.w / 4; r += 2) {
        for (const auto& [dx, dy] : {std::pair{0, 0}, {r, 0}, {-r, 0}, {0, r}, {0, -r}, {r, r}, {-r, -r}}) {
            const int px = cell.CentreX() + dx, py = cell.CentreY() + dy;
            bool alone = true;
            for (const SeenObject& other : others)
                if (other.name != cell.name && other.Holds(px, py)) alone = false;
            if (alone) return std::pair{px, py};
        }
    }
    return std::nullopt;
}

void PlayGermGame(DemoPlayer& player, bool win, const PlayStep& eachStep) {
    Play(player, eachStep, [&](int) {
        const std::vector<SeenObject> cells = player.Cells();
        const std::vector<SeenObject> all = player.CellsAndControls();
        for (const SeenObject& cell : cells) {
            const bool germ = cell.type == "bad" && cell.state == "default";
            if (germ != win) continue;
            if (const auto at = LonePoint(cell, all)) {
                player.Click(at->first, at->second);
                return false;  // one click per look: the click may have changed what is where
            }
        }
        return false;
    });
}

void PlayPlaqueGame(DemoPlayer& player, bool win, const PlayStep& eachStep) {
    Play(player, eachStep, [&](int step) {
        const auto area = player.Area();
        if (area && area->fields.at("phase") == "2") {
            player.ClickOn("replay");
            return true;
        }
        std::optional<SeenObject> ball, paddle;
        for (const SeenObject& cell : player.Cells()) {
            if (cell.name == "shot1") ball = cell;
            if (cell.name == "paddle1") paddle = cell;
        }
        if (!ball || !paddle) return false;
        const int aim = ball->CentreX() - paddle->w / 2 + (step / 50 % 5 - 2) * paddle->w / 6;
        player.Move(win ? aim : (ball->CentreX() < 400 ? 790 : 10), 560);
        return false;
    });
}

void PlaySpaceGame(DemoPlayer& player, bool win, const PlayStep& eachStep) {
    Play(player, eachStep, [&](int) {
        std::optional<SeenObject> ship, target;
        for (const SeenObject& cell : player.Cells()) {
            if (cell.name == "cell111") {
                ship = cell;
            } else if (cell.type != "shot" && cell.state == "default" && (!target || cell.y > target->y)) {
                target = cell;
            }
        }
        if (!ship || !target) return false;
        // The ship's goal is the mouse at its left edge; a shot rises from where the mouse was clicked.
        player.Move(target->CentreX() - ship->w / 2, 560);
        if (win && player.Area()->fields.at("cooldown") == "0") player.Click(target->CentreX(), 560);
        return false;
    });
}

}  // namespace pellavan
