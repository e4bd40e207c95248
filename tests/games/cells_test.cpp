/*
 * Tests single cell kinds apart from any play area: bobbler cells, the ball, blinker bricks, shots
 * and shooters. The Cells fixture sets up graphics and writes a 20 x 20 solid "box" cell under
 * Info/cells. Make loads that cell into a new object of the kind asked for, turns it on and places
 * it, so each kind shares the same picture and states. Block gives a plain named object at a
 * point, which the ball can be bounced off without any picture. The tests call Update,
 * ChangeDirection and the hit checks directly, with no timer involved.
 */
#include <gtest/gtest.h>

#include "games/arcade/cell_object_bball.h"
#include "games/arcade/cell_object_blinker.h"
#include "games/arcade/cell_object_bobbler.h"
#include "games/arcade/cell_object_shooter.h"
#include "games/arcade/cell_object_shot.h"
#include "games/arcade_support.h"
#include "shell/graphics_setup.h"

namespace pellavan {
namespace {

// A game with graphics, so that cells loaded from Info/cells have pictures to be hit on.
struct Cells : testing::TestGame {
    Cells() {
        SetUpGraphics(context);
        testing::WriteCell(folder, "Info/cells", "box", 20, 20);
    }
    template <class Kind>
    std::shared_ptr<Kind> Make(int16_t x, int16_t y) {
        auto cell = std::make_shared<Kind>(context);
        LoadRequest request;
        request.objType = "bad";
        request.objName = "cell1";
        // The path is taken from the game folder, so it points at the data file that WriteCell
        // wrote.
        request.dataFileName = "\\Info\\cells\\boxdata.txt";
        // Setting derivedObject makes the load fill in this very object of kind Kind.
        request.derivedObject = cell;
        request.preferences = "visible_off";  // replaced by "unused"
        cell->LoadObject(request);
        cell->TurnOn();
        cell->xval(x);
        cell->yval(y);
        return cell;
    }
    // A plain object at (x, y) that a ball can be turned by.
    GameObjectPtr Block(int16_t x, int16_t y) {
        auto block = std::make_shared<testing::MessageRecorder>(context, "block", "cell1");
        block->xval(x);
        block->yval(y);
        return block;
    }
};

TEST(Cells, LoadFromTheGameFolderAndKeepTheirOwnWrapperRules) {
    Cells game;
    auto cell = game.Make<CellObject_Bobbler>(100, 100);
    EXPECT_TRUE(cell->Visible());  // the preferences given were not applied
    EXPECT_EQ(cell->width(), 20);
    EXPECT_EQ(cell->CurrentState(), "default");
    // ProcessState moves the cell to "bad", and the RESET message then brings it back to
    // "default".
    cell->ProcessState("bad");
    std::string reset = "RESET";
    bool isValid = true;
    cell->HandleMessage(reset, nullptr, false, isValid);
    EXPECT_EQ(cell->CurrentState(), "default");
    cell->Run("runstate bad");  // a statement the game runs on the cell goes to its interpreter
    EXPECT_EQ(cell->CurrentState(), "bad");
    // The cell ignores TurnOff and stays on, and it takes no children.
    cell->TurnOff();
    EXPECT_TRUE(cell->ObjectOn());
    cell->AddChildObject(game.Block(0, 0));
    EXPECT_TRUE(cell->Children().Empty());
    // Every step above ran without writing to the log.
    EXPECT_EQ(game.TakeLog(), "");
}

TEST(Cells, ABobblerCellStartsSlowlyAndMeetsEdgesAtFullSpeed) {
    Cells game;
    // A new bobbler cell starts with a random direction: hd within -4 to 4 and vd within -5 to 5.
    for (int i = 0; i < 50; ++i) {
        CellObject_Bobbler cell(game.context);
        EXPECT_GE(cell.HDisposition(), -4);
        EXPECT_LE(cell.HDisposition(), 4);
        EXPECT_GE(cell.VDisposition(), -5);
        EXPECT_LE(cell.VDisposition(), 5);
    }
    struct Case {
        int16_t x, y;
        int16_t afterX, afterY;
    };
    // A value of -1 means the cell moves by its own disposition on that axis. Otherwise the cell
    // has met an edge and moves away at full speed: 10 across and 8 up or down. For example, (780,
    // 580) goes to (770, 572).
    const Case cases[] = {
        {790, 300, 780, -1}, {300, 590, -1, 582}, {0, 300, 10, -1}, {300, 0, -1, 8}, {780, 580, 770, 572},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        auto cell = game.Make<CellObject_Bobbler>(c.x, c.y);
        const int16_t hd = cell->HDisposition(), vd = cell->VDisposition();
        cell->Update();
        EXPECT_EQ(cell->xpos(), c.afterX == -1 ? c.x + hd : c.afterX);
        EXPECT_EQ(cell->ypos(), c.afterY == -1 ? c.y + vd : c.afterY);
    }
}

TEST(Cells, TheBallBouncesOffTheGutterAndKeepsTheFlagUntilReset) {
    Cells game;
    auto ball = game.Make<CellObject_BBall>(300, 585);
    // At y 585 the ball meets the gutter: its vd becomes -10 and it moves up to 575.
    ball->Update();
    EXPECT_TRUE(ball->DidWeHitTheGutter());
    EXPECT_EQ(ball->VDisposition(), -10);
    EXPECT_EQ(ball->ypos(), 575);
    ball->Update();
    EXPECT_TRUE(ball->DidWeHitTheGutter());
    // The gutter flag stays set through later updates until ResetBall clears it. ResetBall also
    // puts the ball back at (300, 300) with hd 10 and vd 10.
    ball->ResetBall();
    EXPECT_FALSE(ball->DidWeHitTheGutter());
    EXPECT_EQ(ball->xpos(), 300);
    EXPECT_EQ(ball->ypos(), 300);
    EXPECT_EQ(ball->Report().extras, " hd=10 vd=10 gutter=0");
}

TEST(Cells, TheBallHitsWhatACornerOfEitherLiesOn) {
    Cells game;
    auto ball = game.Make<CellObject_BBall>(100, 100);
    // The ball covers 100 to 120, so a brick starting at 115 takes the ball's corner. At 121 the
    // brick starts past the ball's edge.
    auto brick = game.Make<CellObject_Blinker>(115, 115);  // overlaps the ball's bottom-right corner
    EXPECT_TRUE(ball->DidWeHitCell(*brick));
    brick->xval(121);  // just clear of the ball
    EXPECT_FALSE(ball->DidWeHitCell(*brick));
    auto big = game.Make<CellObject_Blinker>(0, 0);
    big->WidthValue(400);  // a box larger than the ball, though only its 20 x 20 picture can be hit
    EXPECT_FALSE(ball->DidWeHitCell(*big));
    // The ball at (5, 5) now lies on the big brick's 0-to-20 picture.
    ball->xval(5);
    ball->yval(5);
    EXPECT_TRUE(ball->DidWeHitCell(*big));
}

TEST(Cells, ChangeDirectionFollowsTheAngleRule) {
    struct Case {
        const char* what;
        int16_t ballX, ballY, otherX, otherY;
        int16_t hd, vd;
    };
    const Case cases[] = {
        // the paddle's band (other y >= 400): the ball above it goes up, right or left
        {"paddle, above right", 320, 540, 300, 550, 10, -5},
        {"paddle, above left", 280, 540, 300, 550, -10, -5},
        {"paddle, straight above", 300, 540, 300, 550, -10, -20},
        {"paddle, far right", 400, 549, 300, 550, 10, -1},
        {"paddle, below right", 320, 560, 300, 550, -10, -5},
        {"paddle, below left", 280, 560, 300, 550, -10, 5},
        {"paddle, straight below", 300, 560, 300, 550, -10, -20},
        // a brick (other y < 400)
        {"brick, above right", 320, 90, 300, 100, -10, 5},
        {"brick, above right, steep", 310, 80, 300, 100, 10, 20},
        {"brick, above left", 280, 90, 300, 100, -10, -5},
        {"brick, below left", 280, 110, 300, 100, -10, 5},
        {"brick, below right", 320, 110, 300, 100, -10, -5},
        {"brick, straight below", 300, 110, 300, 100, 10, 20},
        {"brick, straight above", 300, 90, 300, 100, 10, 20},
        {"brick, level right", 330, 100, 300, 100, -10, -1},
        {"brick, level left", 270, 100, 300, 100, -10, -1},
    };
    Cells game;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto ball = game.Make<CellObject_BBall>(c.ballX, c.ballY);
        auto other = game.Block(c.otherX, c.otherY);
        // Every case calls ChangeDirection with the same second argument, 1. Only the positions
        // change from case to case.
        ball->ChangeDirection(*other, 1);
        EXPECT_EQ(ball->HDisposition(), c.hd);
        EXPECT_EQ(ball->VDisposition(), c.vd);
        // In every case |vd| stays between 1 and 20, so the ball never ends up moving only
        // sideways.
        EXPECT_GE(std::abs(ball->VDisposition()), 1);
        EXPECT_LE(std::abs(ball->VDisposition()), 20);
    }
}

TEST(Cells, AShotHidesOnceItLeavesTheScreen) {
    Cells game;
    auto mine = game.Make<CellObject_Shot>(0, 0);
    // A good shot (the player's) travels up from its goal point, and any other shot travels down.
    mine->SetGoodCell(true);
    mine->SetGoal(400, 535);
    int ticks = 0;
    for (; mine->Visible() && ticks < 100; ++ticks) mine->Update();
    EXPECT_EQ(ticks, 46);  // 535 - 45 x 12 = -5 is above the top
    EXPECT_EQ(mine->ypos(), -5);
    auto theirs = game.Make<CellObject_Shot>(0, 0);
    // An enemy shot moves straight down at 12 per tick and keeps the x of its goal, 100.
    theirs->SetGoal(100, 10);
    ticks = 0;
    for (; theirs->Visible() && ticks < 100; ++ticks) theirs->Update();
    EXPECT_EQ(ticks, 51);  // 10 + 49 x 12 = 598 stays, 610 is below the bottom
    EXPECT_EQ(theirs->ypos(), 610);
    EXPECT_EQ(theirs->xpos(), 100);
}

TEST(Cells, AHitShotPlaysOutForTwoTicksAfterItsLastHit) {
    Cells game;
    auto shot = game.Make<CellObject_Shot>(0, 0);
    shot->SetGoal(100, 100);
    shot->Update();
    // A hit turns the shot to its "bad" state at once, but the shot stays visible for a while.
    shot->SetGettingDestroyed(true);
    EXPECT_EQ(shot->CurrentState(), "bad");
    shot->Update();
    EXPECT_TRUE(shot->Visible());
    shot->SetGettingDestroyed(true);  // a further hit restarts the countdown
    shot->Update();
    shot->Update();
    EXPECT_TRUE(shot->Visible());
    EXPECT_EQ(shot->ypos(), 136);  // it still moved in both ticks
    // This is the third Update since the last hit: the shot hides here and does not move.
    shot->Update();
    EXPECT_FALSE(shot->Visible());
    EXPECT_EQ(shot->ypos(), 136);
    EXPECT_EQ(shot->Report().extras, " start=100,100 good=0 travelled=48 life=100 destroyed=1");
    // Reset restores the "default" state and clears the travelled distance and the hit flag; the
    // start point is kept.
    shot->Reset();
    EXPECT_EQ(shot->CurrentState(), "default");
    EXPECT_EQ(shot->Report().extras, " start=100,100 good=0 travelled=0 life=100 destroyed=0");
}

TEST(Cells, AnEnemySwingsUpTo150RightOfItsGoalAndTheChildsShipJumps) {
    Cells game;
    auto enemy = game.Make<CellObject_Shooter>(0, 0);
    // An enemy keeps the goal's y, 50, and swings right of the goal's x, 200. The checks expect
    // its furthest point to fall between 345 and 354.
    enemy->SetGoal(200, 50);
    int lowest = 1000, highest = -1000;
    for (int i = 0; i < 200; ++i) {
        enemy->Update();
        lowest = std::min<int>(lowest, enemy->xpos());
        highest = std::max<int>(highest, enemy->xpos());
        EXPECT_EQ(enemy->ypos(), 50);
    }
    EXPECT_EQ(lowest, 200);
    EXPECT_GE(highest, 345);
    EXPECT_LE(highest, 354);
    auto ship = game.Make<CellObject_Shooter>(0, 0);
    ship->SetGoodCell(true);
    ship->SetGoal(400, 535);
    // A good shooter jumps to its goal's x on its first Update, with no swing.
    ship->Update();
    EXPECT_EQ(ship->xpos(), 400);
    EXPECT_EQ(ship->Report().extras, " goal=400,535 good=1 expired=0 swing=0 swingright=1");
}

}  // namespace
}  // namespace pellavan
