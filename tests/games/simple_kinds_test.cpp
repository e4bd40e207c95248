#include <gtest/gtest.h>

#include "engine/kinds/menu_object.h"
#include "engine/kinds/subgame_object.h"
#include "games/arcade_support.h"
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

}  // namespace
}  // namespace pellavan
