/*
 * Tests for the bobbler play area, plus timer rules that hold for every play area. TurnOn builds
 * 30 cells named cell1 onward, alternating good and bad, and nothing moves until "startgame".
 * Clicking a bad cell turns it to its "bad" state, and clicking that same caught cell again costs
 * a life. Clicking a good cell costs a life and adds a batch of three bad cells. A tick with no
 * bad cell left reports a win, and one with no good cell left reports a loss. The Bobbler fixture
 * starts the game and lays the cells out on a grid so that Click lands on the cell meant.
 */
#include <gtest/gtest.h>

#include "games/arcade/cell_object_bball.h"
#include "games/arcade/play_area_object_bkr.h"
#include "games/play_area_support.h"

namespace pellavan {
namespace {

using Heard = std::vector<std::string>;

// A started bobbler game whose 30 cells stand still on a grid, 50 pixels apart, so clicks hit one cell.
struct Bobbler : testing::PlayAreaGame {
    Bobbler() : PlayAreaGame("playareabobbler") {
        object->TurnOn();
        Send("startgame");
        Heard();
        Spread();
    }
    // Cell i goes to (50 + 60 * (i % 10), 50 + 60 * (i / 10)), ten to a row. For example, i = 13
    // lands at (230, 110).
    void Spread() {
        int i = 0;
        for (const auto& cell : area->Cells()) {
            cell->xval(static_cast<int16_t>(50 + (i % 10) * 60));
            cell->yval(static_cast<int16_t>(50 + (i / 10) * 60));
            ++i;
        }
    }
};

TEST(BobblerGame, TurnOnBuildsThirtyCellsAndWaitsForTheStart) {
    testing::PlayAreaGame game("playareabobbler");
    game.object->TurnOn();
    EXPECT_EQ(game.Heard(), Heard{"showobj_Play1"});
    ASSERT_EQ(game.area->Cells().size(), 30u);
    EXPECT_EQ(game.object->Children().Count(), 30u);
    for (size_t i = 0; i < 30; ++i) {
        const auto& cell = game.area->Cells()[i];
        EXPECT_EQ(cell->ObjectName(), "cell" + std::to_string(i + 1));
        // Even indexes are good and odd ones bad, so cell1 is good and cell2 is bad.
        EXPECT_EQ(cell->ObjectType(), i % 2 == 0 ? "good" : "bad");
        EXPECT_TRUE(cell->Visible());
    }
    // created counts every cell made so far, including batches added later; cells counts the cells
    // currently held.
    EXPECT_EQ(game.Extras(), " lives=5 stopped=1 selection=- cells=30 ticking=1 created=30");
    const int16_t x = game.area->Cells()[0]->xpos();
    // The game has not been started, so its ticks leave the cells where they are.
    game.Wait(500);  // ticks of a stopped game do nothing
    EXPECT_EQ(game.area->Cells()[0]->xpos(), x);
    EXPECT_EQ(game.TakeLog(), "");
}

TEST(BobblerGame, IsWonWhenNoBadCellIsLeftThoughGoodOnesRemain) {
    Bobbler game;
    for (const auto& cell : game.area->Cells()) {
        if (cell->ObjectType() == "bad") game.Click(cell);
    }
    // Catching bad cells costs no life, and the win is not reported at the click itself.
    EXPECT_EQ(game.area->Lives(), 5);
    EXPECT_TRUE(game.Heard().empty());
    game.Wait(100);
    // The win waits for the next tick, which also sends showobj_Play1 before the outcome.
    EXPECT_EQ(game.Heard(), (Heard{"showobj_Play1", "subgame_won"}));
    EXPECT_TRUE(game.object->Children().Empty());
    EXPECT_EQ(game.Extras(), " lives=5 stopped=1 selection=- cells=0 ticking=1 created=30");
    game.Wait(1000);
    EXPECT_TRUE(game.Heard().empty());  // one outcome per game
}

TEST(BobblerGame, IsLostWhenNoGoodCellIsLeft) {
    Bobbler game;
    for (const auto& cell : game.area->Cells()) {
        if (cell->ObjectType() == "good") cell->SetVisible(false);
    }
    game.Wait(100);
    EXPECT_EQ(game.Heard(), (Heard{"showobj_Play1", "subgame_lost"}));
}

TEST(BobblerGame, WrongClicksAddBatchesUntilFortyTwoAndTheFifthLoses) {
    Bobbler game;
    const auto good = game.Cell("cell1");
    std::vector<std::string> created;
    // Each wrong click adds one batch and takes one life: cells go 30 → 33 → 36 → 39 → 42 and
    // lives go 5 → 1.
    for (int click = 1; click <= 4; ++click) {
        game.Click(good);
        created.push_back(game.Extras().substr(game.Extras().find("created=")));
    }
    EXPECT_EQ(created, (Heard{"created=33", "created=36", "created=39", "created=42"}));
    EXPECT_EQ(game.area->Lives(), 1);
    ASSERT_EQ(game.area->Cells().size(), 42u);
    // Batch cells keep the numbering going after the last name used, so the first one added is
    // cell31.
    EXPECT_EQ(game.area->Cells()[30]->ObjectName(), "cell31");
    EXPECT_EQ(game.area->Cells()[30]->ObjectType(), "bad");  // an odd number, but a batch is all bad
    EXPECT_TRUE(game.Heard().empty());
    // The fifth wrong click takes the last life and ends the game with a loss.
    game.Click(good);
    EXPECT_EQ(game.Heard(), (Heard{"showobj_Play1", "subgame_lost"}));
    EXPECT_TRUE(game.area->Stopped());
    game.Click(good);  // the game is over: clicks do nothing
    EXPECT_EQ(game.area->Lives(), 0);
}

TEST(BobblerGame, ACaughtBadCellClickedAgainCostsALife) {
    Bobbler game;
    const auto bad = game.Cell("cell2");
    // The first click only catches the bad cell by moving it to its "bad" state.
    game.Click(bad);
    EXPECT_EQ(bad->CurrentState(), "bad");
    EXPECT_EQ(game.area->Lives(), 5);
    // Clicking the caught cell again is handled like a wrong click: a life goes and three cells
    // are added, giving 33.
    game.Click(bad);
    EXPECT_EQ(game.area->Lives(), 4);
    EXPECT_EQ(game.area->Cells().size(), 33u);
}

TEST(BobblerGame, StartAndStopOnlyChangeAGameThatIsTheOtherWay) {
    Bobbler game;
    game.Send("startgame");  // already running
    EXPECT_TRUE(game.Heard().empty());
    // Stopping a running game hides its cells and sends showobj_Play1.
    game.Send("stopgame");
    EXPECT_EQ(game.Heard(), Heard{"showobj_Play1"});
    EXPECT_TRUE(game.area->Stopped());
    EXPECT_FALSE(game.area->Cells()[0]->Visible());
    game.Send("stopgame");
    EXPECT_TRUE(game.Heard().empty());
    game.Send("restartgame");  // not "startgame"
    EXPECT_TRUE(game.area->Stopped());
    // "StartGame" starts the game like "startgame", so message names are matched without regard to
    // case.
    game.Send("StartGame");
    EXPECT_FALSE(game.area->Stopped());
    EXPECT_TRUE(game.area->Cells()[0]->Visible());
}

TEST(BobblerGame, AStartAfterTheEndWithoutTurnOnIsWonAtItsFirstTick) {
    Bobbler game;
    // Ending the game by hand sends the same messages as a loss during play.
    game.area->EndGame(false);
    EXPECT_EQ(game.Heard(), (Heard{"showobj_Play1", "subgame_lost"}));
    // No TurnOn follows, so no cells are rebuilt. The first tick then finds no bad cell and
    // reports a win.
    game.Send("startgame");
    game.Wait(100);
    EXPECT_EQ(game.Heard(), (Heard{"showobj_Play1", "subgame_won"}));
    game.Wait(1000);
    EXPECT_TRUE(game.Heard().empty());
}

TEST(BobblerGame, AReplayAfterALostGameStartsWithAllItsLives) {
    Bobbler game;
    for (int click = 0; click < 5; ++click) game.Click(game.Cell("cell1"));
    ASSERT_EQ(game.area->Lives(), 0);
    // TurnOn rebuilds the game from scratch, restoring all 5 lives and the 30 starting cells.
    game.object->TurnOn();
    EXPECT_EQ(game.area->Lives(), 5);
    EXPECT_EQ(game.area->Cells().size(), 30u);
}

TEST(PlayAreas, TickPeriodsFollowTheDifficulty) {
    struct Case {
        const char* type;
        const char* difficulty;
        int64_t period;
    };
    const Case cases[] = {
        {"playareabobbler", "hard", 75},
        {"playareabobbler", "easy", 100},
        {"playareablinker", "HARD", 50},
        {"playareablinker", "medium", 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.difficulty);
        testing::PlayAreaGame game(c.type);
        game.context.Difficulty = c.difficulty;
        game.object->TurnOn();
        game.Send("startgame");
        // What moves 10 to the right each tick: a bobbler cell that has met the left edge, or the ball.
        auto* blinker = dynamic_cast<PlayAreaObject_Bkr*>(game.area);
        // Blinker bricks do not move, so the test watches the ball in a blinker and the first cell
        // in a bobbler.
        const GameObjectPtr mover = blinker ? GameObjectPtr(blinker->Ball()) : game.area->Cells()[0];
        mover->xval(0);
        mover->yval(300);
        // For the bobbler on "hard" this waits 74 with no move; the single extra unit below brings
        // the 75th and the first step of 10.
        game.Wait(c.period - 1);
        EXPECT_EQ(mover->xpos(), 0);
        game.Wait(1);
        EXPECT_EQ(mover->xpos(), 10);
    }
}

// A play area turned on again ticks anew: its earlier timer is stopped, not left running beside the new one.
TEST(PlayAreas, TurningOnAgainStopsTheEarlierTick) {
    testing::PlayAreaGame game("playareabobbler");
    game.object->TurnOn();
    // Each TurnOn starts a new timer, so the area's timer id is read again after the second call.
    const uint32_t first = game.area->GameUpdateTimerID();
    game.object->TurnOn();
    EXPECT_FALSE(game.context.timers.IsRunning(first));
    EXPECT_TRUE(game.context.timers.IsRunning(game.area->GameUpdateTimerID()));
}

TEST(PlayAreas, OnlyTheLatestTurnedOnOfAClassTicks) {
    testing::PlayAreaGame first("playareabobbler");
    first.object->TurnOn();
    first.Send("startgame");
    // A second area of the same class is made under the same holder from the game's Info/area.txt.
    auto second = CreateGameObject(first.context, first.context.GamePath + "\\Info\\area.txt",
                                   ParentRef::Of(GameObjectPtr(first.holder)));
    second->TurnOn();
    const auto cell = first.area->Cells()[0];
    cell->xval(0);
    // The first area's cell stays at x 0 through 1000 units of waiting, although that area still
    // reports ticking=1.
    first.Wait(1000);
    EXPECT_EQ(cell->xpos(), 0);
    EXPECT_NE(first.Extras().find("ticking=1"), std::string::npos);
    // Turning the second area off clears its ticking flag.
    second->TurnOff();
    EXPECT_NE(second->Report().extras.find("ticking=0"), std::string::npos);
}

}  // namespace
}  // namespace pellavan
