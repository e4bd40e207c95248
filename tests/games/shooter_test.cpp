/*
 * Tests the shooter play area. They cover how its formations file splits into enemy formations,
 * which cells TurnOn builds, how clicks fire shots under a cooldown, how the ship follows the
 * mouse and loses lives, and how bad data or accepted cells change the game. The Shooter fixture
 * writes the game's definition files, creates the area and keeps it as a PlayAreaObject_Shtr.
 * Tests turn the game on, send it messages or mouse actions, advance time with Tick, then read
 * cells, extras and heard messages.
 */
#include <gtest/gtest.h>

#include <set>

#include "games/arcade/cell_object_shooter.h"
#include "games/arcade/cell_object_shot.h"
#include "games/arcade/play_area_object_shtr.h"
#include "games/play_area_support.h"

namespace pellavan {
namespace {

using Heard = std::vector<std::string>;

// A shooter game whose play-area file names a cell list of the ship, `enemies` and the shots, and whose
// formations file holds `formations`.
struct Shooter : testing::PlayAreaGame {
    // Null when the created area is not a PlayAreaObject_Shtr.
    PlayAreaObject_Shtr* shooter;

    explicit Shooter(const std::string& formations, const std::string& enemies = "enemy\n")
        : PlayAreaGame("playareashooter", "<CurrentDirectory>\\shooter.txt", true) {
        folder.Write("Info/shooter.txt", "Germs\n3\n1\n<CurrentDirectory>\\cells.txt\nx\nx\n");
        std::string list = "<CurrentDirectory>\\game\\shipdata.txt\n";
        // Splits enemies at each '\n' and names one data file per line, so "enemy\ncell3\n" lists
        // enemydata.txt and cell3data.txt between the ship and the shot. Text after the last line
        // break is dropped, and an empty string lists no enemies.
        for (size_t at = 0, end; (end = enemies.find('\n', at)) != std::string::npos; at = end + 1)
            list += "<CurrentDirectory>\\game\\" + enemies.substr(at, end - at) + "data.txt\n";
        folder.Write("Info/cells.txt", list + "<CurrentDirectory>\\game\\shotdata.txt\n");
        folder.Write("Info/shooterdata.txt", formations);
        Create();
        shooter = dynamic_cast<PlayAreaObject_Shtr*>(area);
    }
    void Start() {
        object->TurnOn();
        Send("startgame");
        // Discards the messages produced by turning on and starting, so tests see only what
        // follows.
        Heard();
    }
    void Tick() { Wait(60); }
    std::shared_ptr<CellObject_Shot> Shot(int j) {
        return std::dynamic_pointer_cast<CellObject_Shot>(Cell("shot" + std::to_string(j)));
    }
    int Flying() {
        int n = 0;
        // Counts the visible cells among shot1 to shot10. Each of them must exist as a
        // CellObject_Shot, since Shot returns null otherwise and the result is dereferenced.
        for (int j = 1; j <= 10; ++j) n += Shot(j)->Visible() ? 1 : 0;
        return n;
    }
};

TEST(ShooterGame, FormationsAreSpaceSeparatedPiecesClosedByAStar) {
    struct Case {
        const char* text;
        std::vector<size_t> sizes;
    };
    // Each case lists the point count of every closed formation in order; a lone star with no
    // points before it closes an empty formation.
    const Case cases[] = {
        {"100 50 200 50 * 300 60 *", {2, 1}},
        {"* 10 20 *", {0, 1}},
        {"10 20 * \n30 40", {1}},     // points after the last star belong to no formation
        {"10  20 *30 4\n50 *", {2}},  // "*30" is no star, and the line break joins "4" and "50"
        {"10 20 *\n30 40", {}},       // "*30" again: the star is not alone, so nothing is closed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Shooter game(c.text);
        game.object->TurnOn();
        std::vector<size_t> sizes;
        for (const auto& formation : game.shooter->Formations()) sizes.push_back(formation.size());
        EXPECT_EQ(sizes, c.sizes);
    }
    Shooter game("10  20 *30 4\n50 *");
    game.object->TurnOn();
    const auto& points = game.shooter->Formations()[0];
    ASSERT_EQ(points.size(), 2u);
    // The joined "4\n50" reads as 450, which becomes the second point's Y.
    EXPECT_EQ(points[1].Y, 450);
}

TEST(ShooterGame, TurnOnBuildsEnemiesShotsAndTheShipAllHidden) {
    Shooter game("100 50 200 50 300 50 *", "enemy\ncell3\n");
    game.object->TurnOn();
    const auto& cells = game.area->Cells();
    // Three points give three enemies; with ten shots and the ship that makes 3 + 10 + 1 = 14
    // cells, with the shots at indexes 3 to 12 and the ship last.
    ASSERT_EQ(cells.size(), 14u);
    for (size_t i = 0; i < 3; ++i) {
        const std::string type = cells[i]->ObjectType();
        EXPECT_TRUE(type == "cell2" || type == "cell3") << type;
        EXPECT_EQ(cells[i]->ObjectName(), type + std::to_string(i + 1));
        EXPECT_FALSE(cells[i]->Visible());
    }
    // The first enemy's goal is the formation's first point, (100, 50).
    EXPECT_EQ(cells[0]->Report().extras, " goal=100,50 good=0 expired=0 swing=0 swingright=1");
    EXPECT_EQ(cells[3]->ObjectName(), "shot1");
    EXPECT_EQ(cells[12]->ObjectName(), "shot10");
    EXPECT_EQ(cells[3]->Report().extras, " start=0,0 good=1 travelled=0 life=100 destroyed=0");
    EXPECT_EQ(cells[13]->ObjectName(), "cell111");
    EXPECT_EQ(cells[13]->Report().extras, " goal=400,535 good=1 expired=0 swing=0 swingright=1");
    // Right after TurnOn the game has 2 lives and a cooldown of 5.
    EXPECT_EQ(game.Extras(),
              " lives=2 stopped=1 selection=- cells=14 ticking=1 formation=1 cooldown=5 donecells=0");
    EXPECT_EQ(game.Heard(), Heard{"showobj_Play1"});
    EXPECT_EQ(game.TakeLog(), "");
}

TEST(ShooterGame, AHitEnemyMovesOnAndVanishes45TicksLaterWinningTheGame) {
    Shooter game("100 100 *");
    game.Start();
    const auto enemy = std::dynamic_pointer_cast<CellObject_Shooter>(game.Cell("cell21"));
    game.Tick();
    game.Tick();  // the shots shown by the start have flown off the top
    // Checking that no shot is in flight ensures the only one flying is the shot set up below.
    ASSERT_EQ(game.Flying(), 0);
    const auto shot = game.Shot(1);
    shot->SetVisible(true);
    // The goal sits 20 pixels right of the enemy's x, so the single Update carries the shot over
    // it.
    shot->SetGoal(static_cast<int16_t>(enemy->xpos() + 20), 130);
    shot->Reset();
    shot->Update();  // now over the enemy
    game.Tick();
    EXPECT_EQ(enemy->CurrentState(), "bad");
    // The hit marks both the enemy and the shot "bad" and starts the enemy's expiry count at 1.
    EXPECT_EQ(enemy->m_nExpiredTicks, 1);
    EXPECT_EQ(shot->CurrentState(), "bad");
    std::set<int16_t> places;
    // Over ticks 1 to 44 the enemy must stay visible with nothing reported, while its x is
    // recorded; more than ten distinct places shows it kept moving after the hit.
    for (int tick = 1; tick < 45; ++tick) {
        places.insert(enemy->xpos());
        game.Tick();
        ASSERT_TRUE(enemy->Visible()) << tick;
        ASSERT_TRUE(game.Heard().empty()) << tick;
    }
    EXPECT_GT(places.size(), 10u);
    // The 45th tick hides the enemy, and with the only enemy gone the game reports a win.
    game.Tick();
    EXPECT_FALSE(enemy->Visible());
    EXPECT_EQ(game.Heard(), Heard{"subgame_won"});
}

TEST(ShooterGame, ClicksFireOnlyAfterTheCooldownAndWhileAShotIsFree) {
    Shooter game("100 100 *");
    game.Start();
    // This click falls inside the five-tick cooldown, so after ticks 1 and 2 nothing is in flight.
    game.object->UpdateGameObject(250, 300, "mouseclick");  // the cooldown from creation: 5 ticks
    game.Tick();
    game.Tick();
    EXPECT_EQ(game.Flying(), 0);
    for (int tick = 3; tick <= 5; ++tick) game.Tick();
    // After tick 5 the cooldown is over, and a click fires shot1 from the mouse x, 250, at the
    // ship's y, 535.
    game.object->UpdateGameObject(250, 300, "mouseclick");
    ASSERT_EQ(game.Flying(), 1);
    EXPECT_EQ(game.Shot(1)->Report().extras, " start=250,535 good=1 travelled=0 life=100 destroyed=0");
    // Firing restarts the five-tick cooldown, so clicks during these five ticks fire nothing and
    // the first click after them fires the second shot.
    for (int tick = 1; tick <= 5; ++tick) {
        game.object->UpdateGameObject(250, 300, "mouseclick");
        ASSERT_EQ(game.Flying(), 1) << tick;
        game.Tick();
    }
    game.object->UpdateGameObject(250, 300, "mouseclick");
    EXPECT_EQ(game.Flying(), 2);
    for (int j = 1; j <= 10; ++j) game.Shot(j)->SetVisible(true);
    // Setting every shot visible before and after the ticks keeps all ten in flight while the
    // cooldown runs down to 0.
    for (int tick = 1; tick <= 5; ++tick) game.Tick();
    for (int j = 1; j <= 10; ++j) game.Shot(j)->SetVisible(true);
    game.object->UpdateGameObject(250, 300, "mouseclick");  // all ten in flight: nothing happens
    // The cooldown is 0 here, so the earlier click failed only because no shot was free.
    EXPECT_NE(game.Extras().find("cooldown=0"), std::string::npos);
    game.Shot(10)->SetVisible(false);  // nine in flight: the last shot is free and fires
    game.object->UpdateGameObject(250, 300, "mouseclick");
    EXPECT_EQ(game.Flying(), 10);
    // Firing sets the cooldown back to 5.
    EXPECT_NE(game.Extras().find("cooldown=5"), std::string::npos);
}

TEST(ShooterGame, TheShipFollowsTheMouseAndEnemyShotsCostItsLives) {
    Shooter game("100 100 *");
    game.Start();
    // With the mouse at (600, 20) the ship takes the x, while its y stays at 535.
    game.object->UpdateGameObject(600, 20, "mouseover");
    game.Tick();
    game.Tick();  // the shots shown by the start have flown off the top
    const auto ship = game.Cell("cell111");
    EXPECT_EQ(ship->xpos(), 600);
    EXPECT_EQ(ship->ypos(), 535);
    // Each pass fires an enemy shot just beside the ship and gives it four ticks to reach and hit
    // it; two hits use up both lives.
    for (int hit = 1; hit <= 2; ++hit) {
        game.shooter->EnemyFire(610, 530);
        game.Tick();  // the shot moves onto the ship...
        game.Tick();  // ...and hits it
        game.Tick();
        game.Tick();
    }
    EXPECT_EQ(game.Heard(), Heard{"subgame_lost"});
    EXPECT_EQ(game.area->Lives(), 0);
    // Turning on again restarts the game: lives return to 2, and the formations are read anew,
    // giving one formation rather than two.
    game.object->TurnOn();  // the next game starts with every life back
    EXPECT_EQ(game.area->Lives(), 2);
    EXPECT_EQ(game.shooter->Formations().size(), 1u);  // read anew, not added to the last game's
}

TEST(ShooterGame, ACellListOrFormationsThatCannotMakeAGameStopTheBuildWithAWarning) {
    struct Case {
        const char* formations;
        const char* enemies;
        const char* warning;
    };
    const Case cases[] = {
        {"10 20 *", "", "cells.txt line 2"},
        {"10 20 30 40", "enemy\n", "shooterdata.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        Shooter game(c.formations, c.enemies);
        game.object->TurnOn();
        game.Send("startgame");
        // Waiting a full second shows that ticking never started after the failed build.
        game.Wait(1000);
        EXPECT_TRUE(game.area->Cells().empty());
        EXPECT_NE(game.Extras().find("ticking=0"), std::string::npos);
        const std::string log = game.TakeLog();
        EXPECT_NE(log.find(c.warning), std::string::npos) << log;
        EXPECT_NE(log.find("does not start"), std::string::npos) << log;
    }
}

TEST(ShooterGame, AcceptedCellsLeaveTheGameAndTheLastReportsDone) {
    Shooter game("100 100 *");
    game.object->TurnOn();
    game.Send("selectcell21-x");
    EXPECT_NE(game.Extras().find("selection=cell21-x"), std::string::npos);
    // Accepting removes the selected cell from both the cell list and the object's children,
    // clears the selection and counts one done cell, so 12 cells become 11.
    game.Send("acceptedcell");
    EXPECT_EQ(game.Cell("cell21"), nullptr);
    EXPECT_NE(game.Extras().find("selection=- cells=11"), std::string::npos);
    EXPECT_NE(game.Extras().find("donecells=1"), std::string::npos);
    EXPECT_EQ(game.object->Children().Count(), 11u);
}

}  // namespace
}  // namespace pellavan

namespace pellavan {
namespace {

TEST(ShooterGame, EnemiesFireThroughThePlayAreaIntoFreeShots) {
    Shooter game("100 50 200 50 300 50 *");
    game.Start();
    // The loop ticks, for at most 400 ticks, until a visible shot that is not a good cell appears.
    game.object->UpdateGameObject(780, 20, "mouseover");  // the ship out of the enemies' way
    int enemyShots = 0;
    for (int tick = 0; tick < 400 && enemyShots == 0; ++tick) {
        game.Tick();
        for (int j = 1; j <= 10; ++j) {
            const auto shot = game.Shot(j);
            // A visible shot that is not a good cell was fired by an enemy; it must be in state
            // "bad", with its x between 100 and 460.
            if (shot->Visible() && !shot->IsGoodCell()) {
                ++enemyShots;
                EXPECT_EQ(shot->CurrentState(), "bad");
                EXPECT_GE(shot->xpos(), 100);
                EXPECT_LE(shot->xpos(), 460);
            }
        }
    }
    EXPECT_GT(enemyShots, 0);
}

}  // namespace
}  // namespace pellavan
