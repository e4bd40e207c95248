#include <gtest/gtest.h>

#include "engine/kinds/menu_object.h"
#include "engine/kinds/subgame_object.h"
#include "engine/object_creation.h"
#include "games/arcade_support.h"
#include "games/puzzle/shooting_star.h"
#include "games/puzzle/wormhole_object.h"
#include "media/effects/particle_effect.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

using testing::MessageRecorder;
using Heard = std::vector<std::string>;

// A sub-game object under a recording holder, with a "menu" child, a "scoring" child and a "button" child.
template <class Kind>
struct Routed : testing::TestGame {
    std::shared_ptr<Kind> kind = std::make_shared<Kind>(context);
    std::shared_ptr<MessageRecorder> holder = std::make_shared<MessageRecorder>(context, "holder", "hall");
    std::shared_ptr<MessageRecorder> menu = std::make_shared<MessageRecorder>(context, "scores", "menu");
    std::shared_ptr<MessageRecorder> scoring = std::make_shared<MessageRecorder>(context, "total", "Scoring");
    std::shared_ptr<MessageRecorder> button = std::make_shared<MessageRecorder>(context, "play", "button");

    Routed() {
        kind->SetObjectName("game");
        kind->SetParent(ParentRef::Of(GameObjectPtr(holder)));
        for (const GameObjectPtr& child :
             {GameObjectPtr(menu), GameObjectPtr(scoring), GameObjectPtr(button)})
            kind->AddChildObject(child);
    }
    void Send(const std::string& text) {
        std::string message = text;
        bool isValid = false;
        kind->HandleMessage(message, nullptr, false, isValid);
    }
};

TEST(SubgameObject, ScoreMessagesGoToMenusAndOutcomesGoUp) {
    struct Case {
        const char* message;
        Heard holder, menu;
    };
    const Case cases[] = {
        {"scorevalue_10", {}, {"scorevalue_10"}},
        {"scorevalue_won", {}, {"scorevalue_won"}},  // a score message, though it contains "won"
        {"gamewon", {"gamewon"}, {}},
        {"donebutton_show", {"donebutton_show"}, {}},
        {"subgame_LOST", {"subgame_LOST"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Routed<SubgameObject> game;
        game.Send(c.message);
        EXPECT_EQ(game.holder->heard, c.holder);
        EXPECT_EQ(game.menu->heard, c.menu);
        EXPECT_TRUE(game.scoring->heard.empty());
        EXPECT_TRUE(game.button->heard.empty());
    }
}

TEST(SubgameObject, OtherMessagesAreTheGenericObjects) {
    Routed<SubgameObject> game;
    game.Send("hideobj_play");
    EXPECT_FALSE(game.button->Visible());
}

TEST(MenuObject, ScoreMessagesGoToScoringChildrenOnly) {
    Routed<MenuObject> game;
    game.Send("SCOREVALUE_7");
    EXPECT_EQ(game.scoring->heard, Heard{"SCOREVALUE_7"});
    EXPECT_TRUE(game.menu->heard.empty());
    EXPECT_TRUE(game.holder->heard.empty());
    game.Send("gamewon");  // not a menu's own message: the generic table passes it up
    EXPECT_EQ(game.holder->heard, Heard{"gamewon"});
}

// A menu loaded from data with a hidden star of type "scoring": the score message reaches the star's state
// script, which shows it, and nothing goes back up (the menu would send it down again for ever).
TEST(ScoringObject, AScoreMessageIsTheActionOfItsStateScript) {
    testing::TestGame game;
    auto holder = std::make_shared<MessageRecorder>(game.context, "holder", "hall");
    game.folder.Write("Info/board.txt",
                      "menu\nboard\n1\n0\n100\n50\n<CurrentDirectory>\\plain.txt\n"
                      "<CurrentDirectory>\\children.txt\n\n");
    game.folder.Write("Info/children.txt", "<CurrentDirectory>\\star.txt visible_off\n");
    game.folder.Write("Info/star.txt",
                      "scoring\nstar\n2\n0\n10\n10\n<CurrentDirectory>\\stardata.txt\nnothing\n\n");
    game.folder.Write("Info/plain.txt", "<CurrentDirectory>\\plainstates.txt\nnothing\nnothing\nnothing\n");
    game.folder.Write("Info/plainstates.txt", "default\nnothing\nnothing\nnothing\n-\n-\n");
    game.folder.Write(
        "Info/stardata.txt",
        "<CurrentDirectory>\\starstates.txt\nnothing\nnothing\n<CurrentDirectory>\\scripts.txt\n");
    game.folder.Write("Info/starstates.txt", "default\nnothing\nnothing\nscore\n-\n-\n");
    game.folder.Write("Info/scripts.txt", "score\n<CurrentDirectory>\\score.txt\n-\n");
    game.folder.Write("Info/score.txt", "if action = scorevalue_*\nmtp showobj_star\nendif\n");
    const GameObjectPtr board = CreateGameObject(game.context, game.context.GamePath + "\\Info\\board.txt",
                                                 ParentRef::Of(GameObjectPtr(holder)));
    ASSERT_TRUE(board);
    const auto children = board->Children().Snapshot();
    ASSERT_EQ(children.size(), 1u);
    const GameObjectPtr star = children[0];
    EXPECT_EQ(star->ObjectType(), "scoring");
    EXPECT_FALSE(star->Visible());
    for (const char* message : {"scorevalue", "scorevalue_won"}) {
        std::string text = message;
        bool isValid = false;
        board->HandleMessage(text, nullptr, false, isValid);
    }
    EXPECT_TRUE(star->Visible());
    EXPECT_TRUE(holder->heard.empty());
    EXPECT_EQ(game.TakeLog(), "");
}

// A shooting star moves right as it is drawn, 20 pixels a draw without Direct3D and 1 with, and draws what it
// holds: a star inside it moves too.
TEST(PuzzleKinds, AShootingStarMovesRightAsItIsDrawnAndDrawsWhatItHolds) {
    struct Case {
        void (GameObject::*draw)(int16_t, int16_t);
        int step;
    };
    const Case cases[] = {
        {&GameObject::Refresh, 20}, {&GameObject::RefreshDirectXDD, 1}, {&GameObject::RefreshDirectX, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        testing::TestGame game;
        auto star = std::make_shared<shootingStar>(game.context);
        auto held = std::make_shared<shootingStar>(game.context);
        held->SetObjectName("held");
        star->AddChildObject(held);
        for (shootingStar* each : {star.get(), held.get()}) {
            each->SetVisible(true);
            each->xval(100);
        }
        ((*star).*c.draw)(0, 0);
        EXPECT_EQ(star->xpos(), 100 + c.step);
        EXPECT_EQ(held->xpos(), 100 + c.step);
    }
}

// A wormhole turned on is its swirling effect, kept on the middle of its board cell wherever it is drawn.
TEST(PuzzleKinds, AWormholeTurnedOnIsItsEffectOnTheMiddleOfItsCell) {
    testing::TestGame game;
    auto hole = std::make_shared<WormholeObject>(game.context);
    hole->xval(100);
    hole->yval(50);
    EXPECT_EQ(hole->Effect(), nullptr);
    hole->TurnOn();
    ASSERT_NE(hole->Effect(), nullptr);
    EXPECT_STREQ(hole->Effect()->ClassName(), "colWormhole");
    EXPECT_EQ(hole->Effect()->Particles().size(), 101u);
    EXPECT_EQ(hole->Effect()->CentreX(), 124);
    EXPECT_EQ(hole->Effect()->CentreY(), 74);
    hole->RefreshDirectX(10, 20);
    EXPECT_EQ(hole->Effect()->CentreX(), 134);
    EXPECT_EQ(hole->Effect()->CentreY(), 94);
    EXPECT_EQ(hole->Report().extras, " effects=colWormhole");
}

}  // namespace
}  // namespace pellavan
