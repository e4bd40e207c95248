#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/tour/arcade_moves.h"
#include "e2e/demo_player.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

using testing::Brightness;
using testing::Player;
using testing::Seen;

// Walks from the title to a patient's room on the second floor, and into its game.
void GoToRoom(Player& player, const std::string& door) {
    player.Wait(500);
    player.ClickOn("playbadge");
    player.ClickOn("elevatorhotspot");
    player.ClickOn("floor2button");
    player.ClickOn(door);
}

struct Game {
    const char* door;
    const char* room;
    const char* screen;
    const char* patient;
    void (*play)(DemoPlayer&, bool win, const PlayStep&);
};

// Each patient's game played with the mouse: lost first (the patient stays ill, the child may try again),
// then won (the patient is better and the room's star shines), and after a restart the room remembers it.
TEST(DemoSubgames, EachGameIsLostAndWonWithTheMouseAndTheOutcomeIsKept) {
    const Game games[] = {
        {"puppydoor", "floor2room1", "germgame", "puppy", PlayGermGame},
        {"hippodoor", "floor2room2", "toothgame", "hippo", PlayPlaqueGame},
        {"kittendoor", "floor2room3", "spacegame", "kitten", PlaySpaceGame},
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
                game.play(player, win, {});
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

// The second floor played to its end in every back-end: each patient's game won with the mouse, one after
// the other in one run, leaves every patient better and each room's star shining.
class DemoSecondFloor : public ::testing::TestWithParam<const char*> {};

TEST_P(DemoSecondFloor, EveryPatientIsHealedInOneRun) {
    const Game games[] = {
        {"puppydoor", "floor2room1", "germgame", "puppy", PlayGermGame},
        {"hippodoor", "floor2room2", "toothgame", "hippo", PlayPlaqueGame},
        {"kittendoor", "floor2room3", "spacegame", "kitten", PlaySpaceGame},
    };
    testing::TempFolder folder;
    folder.CopyDemoGame();
    Player player(folder.Path(), GetParam());
    player.Wait(500);
    player.ClickOn("playbadge");
    player.ClickOn("elevatorhotspot");
    player.ClickOn("floor2button");
    for (const Game& game : games) {
        SCOPED_TRACE(game.screen);
        ASSERT_EQ(player.Screen(), "floor2hall");
        player.ClickOn(game.door);
        ASSERT_EQ(player.Screen(), game.room);
        player.ClickOn("gamebutton");
        ASSERT_EQ(player.Screen(), game.screen);
        game.play(player, true, {});
        player.Wait(500);
        ASSERT_EQ(player.Screen(), game.room);
        EXPECT_EQ(player.Find(game.patient)->state, "better");
        EXPECT_TRUE(player.Find("goldstar")->visible);
        player.ClickOn("backarrow");
    }
    for (const Game& game : games) {
        player.ClickOn(game.door);
        EXPECT_EQ(player.Find(game.patient)->state, "better") << game.patient;
        player.ClickOn("backarrow");
    }
    EXPECT_EQ(player.output().find("messagebox:"), std::string::npos) << player.output();
}

INSTANTIATE_TEST_SUITE_P(EveryBackEnd, DemoSecondFloor, ::testing::Values("directdraw", "gdi", "direct3d"));

// The space game is kind to a small child: a child who starts it and then does not move the mouse is not
// shot down, whichever formation the game chose.
TEST(DemoSubgames, AChildWhoDoesNotMoveIsNotShotDownInTheSpaceGame) {
    std::set<std::string> formations;
    for (int seed = 1; seed <= 12 && formations.size() < 3; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        testing::TempFolder folder;
        folder.CopyDemoGame();
        Player player(folder.Path(), "", seed);
        GoToRoom(player, "kittendoor");
        player.ClickOn("gamebutton");
        player.ClickOn("Play1");
        ASSERT_EQ(player.Screen(), "spacegame");
        formations.insert(player.Area()->fields.at("formation"));
        player.Wait(60000);
        player.Look();
        EXPECT_EQ(player.Screen(), "spacegame");
    }
    EXPECT_EQ(formations.size(), 3u);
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
        const std::vector<Seen> all = player.CellsAndControls();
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
