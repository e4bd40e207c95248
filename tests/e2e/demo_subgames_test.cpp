#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/demo_player.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

using testing::Brightness;
using testing::Player;
using testing::Seen;

// A point of `cell` that no other visible object covers, so a click there reaches that cell alone.
std::optional<std::pair<int, int>> LonePoint(const Seen& cell, const std::vector<Seen>& others) {
    for (int r = 0; r <= cell.w / 4; r += 2) {
        for (const auto& [dx, dy] : {std::pair{0, 0}, {r, 0}, {-r, 0}, {0, r}, {0, -r}, {r, r}, {-r, -r}}) {
            const int px = cell.CentreX() + dx, py = cell.CentreY() + dy;
            bool alone = true;
            for (const Seen& other : others)
                if (other.name != cell.name && other.Holds(px, py)) alone = false;
            if (alone) return std::pair{px, py};
        }
    }
    return std::nullopt;
}

std::vector<Seen> Together(std::vector<Seen> a, const std::vector<Seen>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Walks from the title to a patient's room on the second floor, and into its game.
void GoToRoom(Player& player, const std::string& door) {
    player.Wait(500);
    player.ClickOn("playbadge");
    player.ClickOn("elevatorhotspot");
    player.ClickOn("floor2button");
    player.ClickOn(door);
}

constexpr int kStep = 40;         // shorter than every tick period, so each tick is seen
constexpr int kMostSteps = 6000;  // four minutes of play: a game that has not ended by then never will

// Bobbler, to win: click each germ where no healthy cell covers it. To lose: click healthy cells.
void PlayGerms(Player& player, bool win) {
    player.ClickOn("Play1");
    for (int step = 0; step < kMostSteps && player.Screen() == "germgame"; ++step) {
        player.Look();
        if (player.Screen() != "germgame") break;
        const std::vector<Seen> cells = player.Cells();
        const std::vector<Seen> all = Together(cells, player.Controls());
        for (const Seen& cell : cells) {
            const bool germ = cell.type == "bad" && cell.state == "default";
            if (germ != win) continue;
            if (const auto at = LonePoint(cell, all)) {
                player.Click(at->first, at->second);
                break;  // one click per look: the click may have changed what is where
            }
        }
        player.Wait(kStep);
    }
}

// Blinker, to win: keep the paddle under the ball, hitting it at a changing place so that it does not
// bounce along one path for ever. To lose: keep the paddle away. A lost ball waits for the replay button.
void PlayPlaque(Player& player, bool win) {
    player.ClickOn("Play1");
    for (int step = 0; step < kMostSteps; ++step) {
        player.Look();
        if (player.Screen() != "toothgame") break;
        const auto area = player.Area();
        if (area && area->fields.at("phase") == "2") {
            player.ClickOn("replay");
            continue;
        }
        std::optional<Seen> ball, paddle;
        for (const Seen& cell : player.Cells()) {
            if (cell.name == "shot1") ball = cell;
            if (cell.name == "paddle1") paddle = cell;
        }
        if (ball && paddle) {
            const int aim = ball->CentreX() - paddle->w / 2 + (step / 50 % 5 - 2) * paddle->w / 6;
            player.Move(win ? aim : (ball->CentreX() < 400 ? 790 : 10), 560);
        }
        player.Wait(kStep);
    }
}

// Shooter, to win: stand under the lowest germ ship and fire. To lose: stand under them without firing.
void PlaySpace(Player& player, bool win) {
    player.ClickOn("Play1");
    for (int step = 0; step < kMostSteps; ++step) {
        player.Look();
        if (player.Screen() != "spacegame") break;
        std::optional<Seen> ship, target;
        for (const Seen& cell : player.Cells()) {
            if (cell.name == "cell111") {
                ship = cell;
            } else if (cell.type != "shot" && cell.state == "default" && (!target || cell.y > target->y)) {
                target = cell;
            }
        }
        if (ship && target) {
            // The ship's goal is the mouse at its left edge; a shot rises from where the mouse was clicked.
            player.Move(target->CentreX() - ship->w / 2, 560);
            if (win && player.Area()->fields.at("cooldown") == "0") player.Click(target->CentreX(), 560);
        }
        player.Wait(kStep);
    }
}

struct Game {
    const char* door;
    const char* room;
    const char* screen;
    const char* patient;
    void (*play)(Player&, bool win);
};

// Each patient's game played with the mouse: lost first (the patient stays ill, the child may try again),
// then won (the patient is better and the room's star shines), and after a restart the room remembers it.
TEST(DemoSubgames, EachGameIsLostAndWonWithTheMouseAndTheOutcomeIsKept) {
    const Game games[] = {
        {"puppydoor", "floor2room1", "germgame", "puppy", PlayGerms},
        {"hippodoor", "floor2room2", "toothgame", "hippo", PlayPlaque},
        {"kittendoor", "floor2room3", "spacegame", "kitten", PlaySpace},
    };
    for (const Game& game : games) {
        SCOPED_TRACE(game.screen);
        testing::TempFolder folder;
        folder.CopyDemoGame();
        {
            Player player(folder.Path());
            GoToRoom(player, game.door);
            ASSERT_EQ(player.Screen(), game.room);
            for (const bool win : {false, true}) {
                SCOPED_TRACE(win ? "to win" : "to lose");
                player.ClickOn("gamebutton");
                ASSERT_EQ(player.Screen(), game.screen);
                game.play(player, win);
                player.Wait(500);
                const auto patient = player.Find(game.patient);
                ASSERT_EQ(player.Screen(), game.room);
                ASSERT_TRUE(patient);
                EXPECT_EQ(patient->state, win ? "better" : "default");
                EXPECT_EQ(player.Find("goldstar")->visible, win);
            }
            player.Close();
            EXPECT_EQ(player.output().find("messagebox:"), std::string::npos) << player.output();
        }
        Player again(folder.Path());
        GoToRoom(again, game.door);
        EXPECT_EQ(again.Find(game.patient)->state, "better");
        EXPECT_TRUE(again.Find("goldstar")->visible);
    }
}

// The puppy's game shows every cell whole before the child presses play, whatever the seed.
TEST(DemoSubgames, EveryGermCellStartsWhollyOnTheScreen) {
    for (const int seed : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(seed);
        testing::TempFolder folder;
        folder.CopyDemoGame();
        Player player(folder.Path(), "", seed);
        GoToRoom(player, "puppydoor");
        player.ClickOn("gamebutton");
        ASSERT_EQ(player.Screen(), "germgame");
        const std::vector<Seen> cells = player.Cells();
        ASSERT_EQ(cells.size(), 30u);
        for (const Seen& cell : cells) {
            EXPECT_TRUE(cell.screenX >= 0 && cell.screenX + cell.w <= 800 && cell.screenY >= 0 &&
                        cell.screenY + cell.h <= 600)
                << cell.name << " at " << cell.screenX << "," << cell.screenY;
        }
    }
}

// A caught germ sparkles with Direct3D: the same moment of the same game is brighter around it than with
// DirectDraw, which has no particle effects.
TEST(DemoSubgames, ACaughtGermSparklesWithDirect3D) {
    std::map<std::string, long long> seen;
    for (const char* backend : {"directdraw", "direct3d"}) {
        SCOPED_TRACE(backend);
        testing::TempFolder folder;
        folder.CopyDemoGame();
        Player player(folder.Path(), backend);
        GoToRoom(player, "puppydoor");
        player.ClickOn("gamebutton");
        player.ClickOn("Play1");
        player.Look();
        std::optional<Seen> germ;
        std::optional<std::pair<int, int>> at;
        const std::vector<Seen> all = Together(player.Cells(), player.Controls());
        for (const Seen& cell : player.Cells()) {
            if (cell.type != "bad" || !(at = LonePoint(cell, all))) continue;
            germ = cell;
            break;
        }
        ASSERT_TRUE(germ);
        player.Click(at->first, at->second);
        player.Wait(60);
        ASSERT_EQ(player.Find(germ->name)->fields.count("effects"),
                  std::string(backend) == "direct3d" ? 1u : 0u);
        seen[backend] = Brightness(player.Shown(), germ->x - 60, germ->y - 60, germ->x + germ->w + 60,
                                   germ->y + germ->h + 60);
    }
    EXPECT_GT(seen["direct3d"], seen["directdraw"]);
}

}  // namespace
}  // namespace pellavan
