#include <gtest/gtest.h>

#include "engine/forwarding_object.h"
#include "engine/object_creation.h"
#include "logic/game_logic_layer.h"
#include "logic/screen_object.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

// Keeps the user events that reach it.
class Target : public ForwardingObject {
  public:
    using ForwardingObject::ForwardingObject;
    void UpdateGameObject(int16_t X, int16_t Y, const std::string& action) override {
        actions.push_back(action);
        inner_->UpdateGameObject(X, Y, action);
    }
    std::vector<std::string> actions;
};

// A tray ("tools") built from a header, with `tools` tool children and `others` other children.
struct Tray : testing::TestGame {
    std::shared_ptr<ScreenObject> tray;
    std::vector<std::string> answers;

    Tray(int tools, int others) {
        context.GlobalObjects.emplace();
        folder.Write("Info/tools.txt", "hall\ntools\n0\n0\n0\n0\nnothing\nnothing\n\n");
        tray = std::dynamic_pointer_cast<ScreenObject>(
            CreateGameObject(context, context.GamePath + "\\Info\\tools.txt", {}));
        for (int i = 0; i < tools; ++i) Add("tool", "t" + std::to_string(i) + "tool");
        for (int i = 0; i < others; ++i) Add("button", "arrow" + std::to_string(i));
    }
    GameObjectPtr Add(const std::string& type, const std::string& name) {
        folder.Write("Info/" + name + ".txt", type + "\n" + name + "\n0\n0\n0\n0\nnothing\nnothing\n\n");
        auto child = CreateGameObject(context, context.GamePath + "\\Info\\" + name + ".txt", {});
        tray->AddChildObject(child);
        return child;
    }
    GameObjectPtr Child(const std::string& name) { return *tray->Children().Find(name); }
    void Send(const std::string& text) {
        std::string message = text;
        bool isValid = false;
        tray->HandleMessage(message, nullptr, false, isValid);
    }
};

TEST(ToolTray, EightChildrenInOneRowNineScroll) {
    Tray small(7, 1);
    EXPECT_EQ(small.Child("t0tool")->xpos(), 60);
    EXPECT_EQ(small.Child("t6tool")->xpos(), 60 + 85 * 6);
    EXPECT_EQ(small.Child("t6tool")->ypos(), 500);
    EXPECT_FALSE(small.Child("arrow0")->Visible());

    Tray full(7, 2);
    EXPECT_EQ(full.Child("arrow0")->xpos(), 15);
    EXPECT_EQ(full.Child("arrow1")->xpos(), 620);
    EXPECT_TRUE(full.Child("t5tool")->Visible());
    EXPECT_FALSE(full.Child("t6tool")->Visible());  // at most six tools show
    full.Send("inctoolcounter");
    EXPECT_EQ(full.tray->m_nFirstTool, 1);
    EXPECT_FALSE(full.Child("t0tool")->Visible());
    EXPECT_EQ(full.Child("t6tool")->xpos(), 60 + 85 * 5);
    for (int i = 0; i < 5; ++i) full.Send("inctoolcounter");
    EXPECT_EQ(full.tray->m_nFirstTool, 4);  // stops while children minus scroll would fall below six
    for (int i = 0; i < 6; ++i) full.Send("dectoolcounter");
    EXPECT_EQ(full.tray->m_nFirstTool, 0);
}

TEST(ToolTray, RequestsAreAnsweredAndResetsKeepTheirTools) {
    Tray game(3, 0);
    game.Add("tool", "handtool");
    game.Add("tool", "medicalbooktool");
    auto layer = std::make_shared<GameLogicLayer>(game.context);
    game.tray->SetParent(ParentRef::Of(layer));
    layer->m_ptrToolsLayer = game.tray;
    // The answers come back to the layer as "tool_..." messages; a recording screen shows what it did.
    game.Send("Addchild?_t1");
    game.Send("Addchild?_medicalbook");
    game.Send("removechildren");
    EXPECT_EQ(game.tray->Children().Count(), 2u);  // the hand and the medical book stay
    game.Send("removeallchildren");
    EXPECT_EQ(game.tray->Children().Count(), 1u);
    EXPECT_TRUE(game.tray->Children().Contains("handtool"));
}

TEST(ToolTray, AnswersAlreadyHaveTooManyAndYes) {
    struct Answer : ForwardingObject {
        using ForwardingObject::ForwardingObject;
        void HandleMessage(std::string& message, const GameObjectPtr&, bool, bool&) override {
            heard.push_back(message);
        }
        std::vector<std::string> heard;
    };
    Tray game(12, 0);
    auto parent = std::make_shared<Answer>(game.context);
    game.tray->SetParent(ParentRef::Of(GameObjectPtr(parent)));
    game.Send("Addchild?_T3");
    game.Send("Addchild?_bandage");
    EXPECT_EQ(parent->heard, (std::vector<std::string>{"tool_alreadyhavetool", "tool_toomany"}));
    game.tray->RemoveChild("t11tool");
    game.Send("Addchild?_bandage");
    EXPECT_EQ(parent->heard.back(), "tool_yes_bandage");
}

TEST(Mouse, ClicksCarryTheHeldToolAndTheClickThatPicksOneSkipsTheScreen) {
    testing::TestGame game;
    game.context.GlobalObjects.emplace();
    auto layer = std::make_shared<GameLogicLayer>(game.context);
    auto screen = std::make_shared<Target>(game.context);
    auto tray = std::make_shared<Target>(game.context);
    auto cursors = std::make_shared<Target>(game.context);
    layer->m_ptrCurrentScreen = screen;
    layer->m_ptrToolsLayer = tray;
    layer->m_ptrCursorsLayer = cursors;
    layer->m_strCursorName = "hand";
    layer->m_strToolsState = "on";
    layer->MapMouseClick(100, 200);
    EXPECT_EQ(screen->actions, std::vector<std::string>{"handmouseclick"});
    EXPECT_EQ(tray->actions, std::vector<std::string>{"handmouseclick"});
    EXPECT_TRUE(cursors->actions.empty());  // no exit dialog showing

    // A cursor change during the click (as a tray tool's script makes) keeps this click off the screen.
    layer->m_strCursorName = "scalpel";
    layer->m_bCursorJustChanged = true;
    layer->MapMouseClick(100, 200);
    EXPECT_EQ(screen->actions.size(), 1u);
    layer->MapMouseClick(100, 200);
    EXPECT_EQ(screen->actions.back(), "scalpelmouseclick");

    layer->m_bExitDialog = true;
    layer->m_strToolsState = "off";
    layer->MapMouseCoords(5, 6);
    EXPECT_EQ(cursors->actions, std::vector<std::string>{"scalpelmouseover"});
    EXPECT_EQ(screen->actions.back(), "scalpelmouseover");  // the dialog does not stop the screen's events
    EXPECT_EQ(tray->actions.back(), "scalpelmouseclick");   // the tray is off

    // A click beside the dialog's panel must not walk into the next room with the question still up:
    // while the dialog shows, clicks go to it alone.
    layer->m_strToolsState = "on";
    const size_t screenHeard = screen->actions.size(), trayHeard = tray->actions.size();
    layer->MapMouseClick(700, 500);
    EXPECT_EQ(cursors->actions.back(), "scalpelmouseclick");
    EXPECT_EQ(screen->actions.size(), screenHeard);
    EXPECT_EQ(tray->actions.size(), trayHeard);
}

}  // namespace
}  // namespace pellavan
