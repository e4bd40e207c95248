/*
 * Tests for the blinker play area: 32 bricks on a 50-pixel grid, plus a ball and a paddle. A lost
 * ball costs one of 3 lives and waits in phase 2 until "restartgame". The last lost ball reports
 * "subgame_lost", and clearing the bricks reports "subgame_won". The Blinker fixture turns the
 * game on and starts it, discards the messages heard so far, then hides every brick except cell1.
 * Each test therefore drives one brick and the ball by hand, one Tick at a time.
 */
#include <gtest/gtest.h>

#include "games/arcade/cell_object_bball.h"
#include "games/arcade/cell_object_blinker.h"
#include "games/arcade/play_area_object_bkr.h"
#include "games/play_area_support.h"

namespace pellavan {
namespace {

using Heard = std::vector<std::string>;

// A started blinker game with every brick hidden but cell1, which stands at (300, 100).
struct Blinker : testing::PlayAreaGame {
    PlayAreaObject_Bkr* blinker;
    std::shared_ptr<CellObject_BBall> ball;
    std::shared_ptr<CellObject> brick;

    Blinker() : PlayAreaGame("playareablinker") {
        object->TurnOn();
        blinker = dynamic_cast<PlayAreaObject_Bkr*>(area);
        ball = blinker->Ball();
        Send("startgame");
        // Drops the messages recorded during TurnOn and startgame, so each test's Heard() checks
        // see only what its own steps caused.
        Heard();
        // With only cell1 visible, breaking that single brick is enough to win the game.
        for (const auto& cell : area->Cells()) cell->SetVisible(false);
        brick = Cell("cell1");
        brick->SetVisible(true);
        brick->xval(300);
        brick->yval(100);
    }
    void Tick() { Wait(75); }
    // Reads the brick's counter directly; the loop below expects it to go from 1 to 46, one step
    // per tick after the break.
    int16_t Expired() const { return dynamic_cast<CellObject_Blinker&>(*brick).m_nExpiredTicks; }
};

TEST(BlinkerGame, TurnOnLaysOutBricksBallAndPaddle) {
    testing::PlayAreaGame game("playareablinker");
    game.object->TurnOn();
    auto* blinker = dynamic_cast<PlayAreaObject_Bkr*>(game.area);
    ASSERT_EQ(game.area->Cells().size(), 32u);
    EXPECT_EQ(game.object->Children().Count(), 34u);  // the ball and the paddle are children only
    for (const auto& cell : game.area->Cells()) {
        EXPECT_EQ(cell->ObjectType(), "cell1");
        EXPECT_EQ(cell->xpos() % 50, 0);
        EXPECT_GE(cell->xpos(), 100);
        EXPECT_EQ(cell->ypos() % 50, 0);
    }
    EXPECT_EQ(blinker->Ball()->xpos(), 300);
    EXPECT_EQ(blinker->Ball()->ObjectName(), "shot1");
    EXPECT_EQ(blinker->Paddle()->xpos(), 350);
    EXPECT_EQ(blinker->Paddle()->ypos(), 550);
    // Before "startgame" the area is stopped, holds all 3 lives and sits in phase 1.
    EXPECT_EQ(game.Extras(), " lives=3 stopped=1 selection=- cells=32 ticking=1 phase=1");
    EXPECT_EQ(blinker->Paddle()->Report().extras, " goal=350,550 good=1 expired=0");
    EXPECT_EQ(game.Heard(), Heard{"showobj_Play1"});
}

TEST(BlinkerGame, ABrokenBrickCountsFortySixTicksAndCannotBeHitMeanwhile) {
    Blinker game;
    // The ball's bottom-right corner on the brick: its angle, a hair below 135 with the rule's value of pi,
    // sends it up and on to the right.
    game.ball->xval(295);
    game.ball->yval(95);
    game.Tick();
    EXPECT_EQ(game.brick->CurrentState(), "bad");
    EXPECT_EQ(game.ball->Report().extras, " hd=10 vd=-10 gutter=0");
    // Each tick the ball is put back over the still-visible brick. Its y still falls from 95 to
    // 85, so its vd of -10 is kept and the brick was not hit.
    for (int tick = 1; tick <= 46; ++tick) {
        // Over the brick's right part: a brick that could be hit would send the ball down.
        game.ball->xval(330);
        game.ball->yval(95);
        game.Tick();
        ASSERT_EQ(game.ball->ypos(), 85) << tick;
        ASSERT_EQ(game.Expired(), tick);
        ASSERT_EQ(game.brick->Visible(), tick < 46) << tick;
        ASSERT_TRUE(game.Heard().empty()) << tick;
    }
    // The tick after the brick hides finds no visible brick, so the game reports the win and its
    // children are gone.
    game.Tick();
    EXPECT_EQ(game.Heard(), Heard{"subgame_won"});
    EXPECT_TRUE(game.object->Children().Empty());
}

TEST(BlinkerGame, TheFirstTwoLostBallsWaitForARestartAndTheThirdLoses) {
    Blinker game;
    game.brick->xval(700);
    game.brick->yval(20);
    for (int ball = 1; ball <= 2; ++ball) {
        SCOPED_TRACE(ball);
        game.ball->xval(300);
        // y 595 puts the ball in the gutter, which costs a life instead of bouncing the ball.
        game.ball->yval(595);
        game.Tick();
        EXPECT_EQ(game.Heard(), Heard{"showobj_replay"});
        EXPECT_EQ(game.area->Lives(), 3 - ball);
        EXPECT_EQ(game.blinker->Phase(), 2);
        EXPECT_EQ(game.ball->xpos(), 300);
        EXPECT_EQ(game.ball->ypos(), 300);
        EXPECT_FALSE(game.ball->DidWeHitTheGutter());
        // Phase 2 holds the ball at its reset spot (300, 300) however many ticks pass.
        game.Wait(1000);  // waiting: the ball stays
        EXPECT_EQ(game.ball->ypos(), 300);
        game.Send("restartgame");
        EXPECT_EQ(game.blinker->Phase(), 1);
        game.Tick();
        // After the restart the ball moves with the vd of +10 that the reset gave it: 300 + 10 =
        // 310.
        EXPECT_EQ(game.ball->ypos(), 310);
    }
    // The third lost ball takes the last life, and a lost game sends nothing more.
    game.ball->yval(595);
    game.Tick();
    EXPECT_EQ(game.Heard(), Heard{"subgame_lost"});
    EXPECT_EQ(game.area->Lives(), 0);
    game.Wait(1000);
    EXPECT_TRUE(game.Heard().empty());
    game.object->TurnOn();  // the next game starts with every life back
    EXPECT_EQ(game.area->Lives(), 3);
}

TEST(BlinkerGame, ThePaddleFollowsTheMouseAlongItsBand) {
    Blinker game;
    // The paddle takes the mouse's x (123), but its y stays on its band at 550 whatever the
    // mouse's y (40).
    game.object->UpdateGameObject(123, 40, "mouseover");
    game.Tick();
    EXPECT_EQ(game.blinker->Paddle()->xpos(), 123);
    EXPECT_EQ(game.blinker->Paddle()->ypos(), 550);
}

}  // namespace
}  // namespace pellavan
