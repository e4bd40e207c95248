#include <gtest/gtest.h>

#include "engine/generic_game_object.h"
#include "games/puzzle_support.h"
#include "media/effects/particle_effect.h"

namespace pellavan {
namespace {

using testing::PieceLine;
using testing::PuzzleGame;

// A light item moving right from cell (0, 0) into a piece on cell (1, 0): one step later it covers the
// piece's corner and the piece's rule acts on it.
TEST(PuzzleRules, EachPieceTypeActsOnTheItemThatMeetsIt) {
    struct Case {
        const char* type;
        const char* state;
        int vx, vy;         // the item's velocity after the step
        const char* after;  // its state
        int x, y;           // its place
        bool beep;
        bool running;
    };
    // The item is at (133, 90) after moving; the piece stands at (171, 90), 48 x 48.
    const Case cases[] = {
        {"lpipe", "none", 10, 0, "none", 229, 90, false, true},
        {"reverselpipe", "none", 0, 10, "none", 171, 148, false, true},
        {"spipe", "none", 0, -10, "none", 171, 32, false, true},
        {"leftmirror", "none", 10, 0, "none", 229, 90, false, true},
        {"rightmirror", "none", 0, 10, "none", 171, 148, false, true},
        {"solidtoliquidpipe", "solid", 10, 0, "liquid", 229, 90, false, true},
        {"solidtoliquidpipe", "liquid", 0, 0, "liquid", 133, 90, true, false},
        {"solidobstacle", "solid", 0, 0, "solid", 133, 90, true, false},
        {"solidobstacle", "gas", 10, 0, "gas", 133, 90, false, true},
        {"solidliquidobstacle", "liquid", 0, 0, "liquid", 133, 90, true, false},
        {"allobstacle", "gas", 0, 0, "gas", 133, 90, true, false},
        {"liquidtogaspipe", "liquid", 10, 0, "gas", 229, 90, false, true},
        {"liquidtogaspipe", "solid", 0, 0, "solid", 133, 90, true, false},
        {"gastoliquidpipe", "gas", 10, 0, "liquid", 133, 90, false, true},
        {"gastoliquidpipe", "solid", 0, 0, "solid", 133, 90, true, true},
        {"liquidtosolidpipe", "liquid", 10, 0, "solid", 133, 90, false, true},
        {"liquidtosolidpipe", "gas", 0, 0, "gas", 133, 90, true, true},
        {"BlueBlocker", "blue", 10, 0, "blue", 133, 90, false, true},
        {"BlueBlocker", "red", 0, 0, "red", 133, 90, true, true},
        {"YellowBlocker", "yellow", 10, 0, "yellow", 133, 90, false, true},
        {"RedBlocker", "blue", 0, 0, "blue", 133, 90, true, true},
        {"RedBlocker", "red", 10, 0, "red", 133, 90, false, true},
        {"AllBlocker", "red", 0, 0, "red", 133, 90, true, true},
        {"obstacle", "solid", 0, 0, "solid", 133, 90, true, true},
        {"obstaclerock", "solid", 0, 0, "solid", 133, 90, true, true},
        {"BlueAdder", "solid", 10, 0, "solid", 133, 90, false, true},
        {"lamp", "solid", 10, 0, "solid", 133, 90, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.state);
        PuzzleGame game({{.type = "light", .vx = 10, .state = c.state}, {.type = c.type, .column = 1}});
        game.Send("startpuzzle");
        game.Step();
        const auto item = game.Piece(0);
        const auto info = game.Info(0);
        EXPECT_EQ(info->m_nVelocityX, c.vx);
        EXPECT_EQ(info->m_nVelocityY, c.vy);
        EXPECT_EQ(info->m_strState, c.after);
        EXPECT_EQ(item->xpos(), c.x);
        EXPECT_EQ(item->ypos(), c.y);
        EXPECT_EQ(game.Beeps(), c.beep ? 1u : 0u);
        EXPECT_EQ(game.Running(), c.running);
    }
}

// A fixed piece meets a piece when it covers that piece's corner moved 5 pixels in, strictly inside its
// frame: a light item from cell (0, 0) moved by (vx, vy) against a pipe on cell (1, 0) or (0, 1), whose
// rule turns the item down.
TEST(PuzzleRules, AnItemMeetsAPieceWhenItCoversThePiecesCornerFivePixelsIn) {
    struct Case {
        int vx, vy;
        int column, row;  // the pipe's cell
        bool meets;
    };
    // The pipe's corner point is (176, 95) on cell (1, 0) and (128, 143) on cell (0, 1); the item covers
    // what lies strictly between its corner and its corner plus 48.
    const Case cases[] = {
        {5, 0, 1, 0, false}, {6, 0, 1, 0, true},  {52, 0, 1, 0, true}, {53, 0, 1, 0, false},
        {0, 5, 0, 1, false}, {0, 6, 0, 1, true},  {0, 52, 0, 1, true}, {0, 53, 0, 1, false},
        {6, 4, 1, 0, true},  {6, 5, 1, 0, false}, {4, 6, 0, 1, true},  {5, 6, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.vx) + "," + std::to_string(c.vy));
        PuzzleGame game({{.type = "light", .vx = c.vx, .vy = c.vy},
                         {.type = "reverselpipe", .column = c.column, .row = c.row}});
        game.Send("startpuzzle");
        game.Step();
        const auto info = game.Info(0);
        EXPECT_EQ(info->m_nVelocityX, c.meets ? 0 : c.vx);
        EXPECT_EQ(info->m_nVelocityY, c.meets ? 10 : c.vy);
    }
}

// A pipe the item passes and the goal it reaches celebrate at their centres.
TEST(PuzzleRules, APipeCelebratesAtItsCentre) {
    for (const char* type : {"lpipe", "goal"}) {
        SCOPED_TRACE(type);
        PuzzleGame game(testing::BoardText{testing::PuzzleFile(
                            {{.type = "light", .vx = 10}, {.type = type, .column = 1}})},
                        "direct3d");
        game.Send("startpuzzle");
        game.Step();
        const auto& effects = game.puzzle->Effects();
        ASSERT_EQ(effects.size(), 1u);
        EXPECT_STREQ(effects[0]->ClassName(), "colFireworks");
        EXPECT_EQ(effects[0]->CentreX(), 171 + 24);
        EXPECT_EQ(effects[0]->CentreY(), 90 + 24);
        EXPECT_EQ(game.Heard().empty(), std::string(type) == "lpipe");  // only the goal tells the lab
    }
}

// Two items, each meeting a piece in the same step: a rule that ends the step leaves the second item
// untouched; a rule that stops the puzzle does not.
TEST(PuzzleRules, AnEndingRuleEndsTheStepAndAStopRuleLetsTheWalkGoOn) {
    for (const char* first : {"redfactory", "allobstacle"}) {
        SCOPED_TRACE(first);
        PuzzleGame game({{.type = "light", .vx = 10},
                         {.type = "light", .row = 2, .vx = 10},
                         {.type = first, .column = 1},
                         {.type = "lpipe", .column = 1, .row = 2}});
        game.Send("startpuzzle");
        game.Step();
        const bool ends = std::string(first) == "redfactory";
        EXPECT_EQ(game.Piece(1)->xpos(), ends ? 133 : 229);
        EXPECT_EQ(game.Running(), ends);
    }
}

TEST(PuzzleRules, AFactoryAddsItsLayerOnceAndAFilterTakesItAway) {
    PuzzleGame game({{.type = "light", .vx = 10, .layers = {"blue"}}, {.type = "redfactory", .column = 1}});
    game.Send("startpuzzle");
    game.Step();
    game.Step();  // still over the factory: the layer is already the last one
    EXPECT_EQ(game.Info(0)->LayerList(), "blue,red");

    PuzzleGame filtered(
        {{.type = "light", .vx = 10, .layers = {"red", "blue", "red"}}, {.type = "redfilter", .column = 1}});
    filtered.Send("startpuzzle");
    filtered.Step();
    EXPECT_EQ(filtered.Info(0)->LayerList(), "blue,red");
}

TEST(PuzzleGoal, LayersMatchByOrderOrByMembershipAndNeverWithOtherLengths) {
    struct Case {
        std::vector<std::string> item;
        std::vector<std::string> goal;
        const char* subtype;
        bool solved;
    };
    const Case cases[] = {
        {{"a", "b"}, {"b", "a"}, "ordered", false}, {{"a", "b"}, {"a", "b"}, "Ordered", true},
        {{"a", "b"}, {"b", "a"}, "none", true},     {{"a"}, {"a", "b"}, "none", false},
        {{"a", "b"}, {"a"}, "none", false},         {{}, {}, "none", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.subtype) + " " + std::to_string(c.item.size()));
        PuzzleGame game({{.type = "light", .vx = 10, .layers = c.item},
                         {.type = "goal", .column = 1, .subtype = c.subtype, .layers = c.goal}});
        game.Send("startpuzzle");
        game.Step();
        EXPECT_FALSE(game.Running());
        EXPECT_EQ(game.Beeps(), 1u);
        EXPECT_EQ(game.Piece(0)->xpos(), 171);
        EXPECT_EQ(game.object->Visible(), !c.solved);
        EXPECT_EQ(game.Heard().size(), c.solved ? 6u : 0u);
    }
}

TEST(PuzzleGoal, SuccessTellsThePatientOnceUntilTurnedOnAndResetKeepsThePuzzleHidden) {
    PuzzleGame game({{.type = "matter", .vx = 10}, {.type = "goal", .column = 1}});
    game.Send("startpuzzle");
    game.Step();
    EXPECT_EQ(game.Heard(),
              (std::vector<std::string>{"totype_patient_incrementstate", "totype_patient_rundoctorstate",
                                        "showobj_invention1", "showobj_invention1", "hideobj_start",
                                        "toobj_invention1_specialeffect_fireworks"}));
    EXPECT_FALSE(game.object->Visible());
    EXPECT_EQ(game.object->Report().extras,
              " running=0 dragging=0 placing=0 cell=- held=- solved=1 pieces=2");

    game.Send("resetpuzzle");
    EXPECT_FALSE(game.object->Visible());
    EXPECT_EQ(game.Piece(0)->xpos(), 123);
    EXPECT_EQ(game.Info(0)->m_nVelocityX, 10);

    game.Send("startpuzzle");
    game.Step();
    auto heard = game.Heard();
    EXPECT_EQ(heard.front(), "totype_patient_rundoctorstate");
    EXPECT_EQ(heard.size(), 5u);

    game.object->TurnOn();
    game.Send("resetpuzzle");
    game.Send("startpuzzle");
    game.Step();
    EXPECT_EQ(game.Heard().front(), "totype_patient_incrementstate");
}

}  // namespace
}  // namespace pellavan
