/*
 * Tests how GameLogicLayer::HandleMessage routes text messages: screen changes and the hints and
 * tray state they bring, verify and content-check modes, keyword precedence, tool answers, cursor
 * changes, hiding, sub-games, re-fetching dropped screens, and reset and exit. The Router fixture
 * writes nine screen files, registers a recording "doctor" as a global object, then builds,
 * initializes and turns on the layer before putting a recording tray in its place. Each test
 * drives the layer only through Send or a direct HandleMessage call and reads back the layer's
 * fields or what the recorders heard.
 */
#include <gtest/gtest.h>

#include "engine/forwarding_object.h"
#include "engine/object_creation.h"
#include "logic/game_logic_layer.h"
#include "logic/screen_keeper.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

// An object that keeps every message it is given.
class Recorder : public ForwardingObject {
  public:
    using ForwardingObject::ForwardingObject;
    // Only records the text; it ignores sender and verify and never touches the validity flag, so
    // a recorder never acts on or forwards anything it hears.
    void HandleMessage(std::string& message, const GameObjectPtr&, bool, bool&) override {
        heard.push_back(message);
    }
    std::vector<std::string> heard;
};

// A started logic layer over registered screens, with a recording doctor and recording tool tray.
struct Router : testing::TestGame {
    std::shared_ptr<GameLogicLayer> layer;
    // Member initializers run before the constructor body, so both recorders exist when the body
    // registers the doctor.
    std::shared_ptr<Recorder> doctor = std::make_shared<Recorder>(context);
    std::shared_ptr<Recorder> tray = std::make_shared<Recorder>(context);

    Router() {
        // Both optionals are filled before the layer is created; GlobalObjects must exist for the
        // Add just below.
        context.GlobalObjects.emplace();
        context.AnimationTimers.emplace();
        doctor->SetObjectName("doctor");
        context.GlobalObjects->Add("doctor", doctor);
        std::string list;
        for (const char* name : {"introscreen", "floor1hall1", "elevator", "patientdoor1", "emptyroom",
                                 "race", "reminderscreen1", "reminderscreen2", "reminderscreen3"}) {
            // "race" is the only sub-game among these screens; the sub-game tests below rely on
            // it.
            const std::string type = std::string(name) == "race" ? "subgame" : "hall";
            folder.Write(std::string("Info/") + name + ".txt",
                         type + "\n" + name + "\n0\n0\n0\n0\nnothing\nnothing\n\n");
            list += std::string("\\Info\\") + name + ".txt\n";
        }
        folder.Write("Info/screens.txt", list);
        layer = std::make_shared<GameLogicLayer>(context);
        context.TheLogicLayer = layer;
        layer->Initialize();
        layer->TurnOn();
        // Replacing the tray after TurnOn means every routed message that reaches the tray lands
        // in this recorder.
        layer->m_ptrToolsLayer = tray;
    }
    // The text is copied because HandleMessage takes it by non-const reference and may rewrite it;
    // isValid starts true, so a false result means the layer cleared it.
    bool Send(const std::string& text, const GameObjectPtr& sender = nullptr, bool verify = false) {
        std::string message = text;
        bool isValid = true;
        layer->HandleMessage(message, sender, verify, isValid);
        return isValid;
    }
    // Returns "-" when the layer has no current screen.
    std::string Screen() const {
        return layer->m_ptrCurrentScreen ? layer->m_ptrCurrentScreen->ObjectName() : "-";
    }
};

// Screen names match whatever their case: "cs_FLOOR1HALL1" and "cs_Floor1Hall1" both reach
// floor1hall1, and the second visit adds no second medical-book hint.
TEST(Router, ScreenChangesTurnTheTrayAndGiveEachHintOnce) {
    Router game;
    EXPECT_EQ(game.Screen(), "introscreen");
    game.Send("cs_FLOOR1HALL1");
    EXPECT_EQ(game.Screen(), "floor1hall1");
    EXPECT_EQ(game.layer->m_ptrPreviousScreen->ObjectName(), "introscreen");
    EXPECT_EQ(game.layer->m_strToolsState, "on");
    game.Send("cs_elevator");
    EXPECT_EQ(game.layer->m_strToolsState, "off");
    game.Send("cs_Floor1Hall1");
    game.Send("cs_patientdoor1");
    game.Send("cs_emptyroom");
    // One hint for each first visit, in visiting order: hall, elevator, patient door, empty room.
    EXPECT_EQ(game.doctor->heard,
              (std::vector<std::string>{"runstate_helpmedicalbook", "runstate_helpelevator",
                                        "runstate_helppatientroom", "runstate_helptoolroom"}));
    EXPECT_TRUE(game.layer->m_bHelpMedicalBook && game.layer->m_bHelpElevator);
    game.Send("cs_nowhere");  // not registered: nothing changes
    EXPECT_EQ(game.Screen(), "emptyroom");
    // Going back one step leaves no previous screen, so a second "screenprevious" has nowhere to
    // go.
    game.Send("screenprevious");
    EXPECT_EQ(game.Screen(), "patientdoor1");
    EXPECT_FALSE(game.layer->m_ptrPreviousScreen);
    // In verify mode the result alone says whether the target screen is registered.
    EXPECT_FALSE(game.Send("cs_nowhere", nullptr, true));
    EXPECT_TRUE(game.Send("cs_elevator", nullptr, true));
}

TEST(Router, AContentCheckLeavesTheScreenAndTheCursorAlone) {
    // These rows act even in verify mode during play; a content check only asks.
    for (const char* message : {"subgamedone", "subtoystart", "mouseclick_10_10", "mousemove_10_10"}) {
        // A fresh game for each message, so one message's effects cannot leak into the next check.
        Router game;
        game.Send("cs_floor1hall1");
        game.Send("cs_elevator");
        game.Send("cursor_scalpel");
        // Verify mode plus CheckingContent: the screen, cursor and doctor must all stay as they
        // were set just before.
        game.context.CheckingContent = true;
        game.doctor->heard.clear();
        game.Send(message, nullptr, true);
        EXPECT_EQ(game.Screen(), "elevator") << message;
        EXPECT_EQ(game.layer->m_strCursorName, "scalpel") << message;
        EXPECT_TRUE(game.doctor->heard.empty()) << message;
    }
}

TEST(Router, KeywordsBeatFirstWordsInTheirPlace) {
    Router game;
    game.Send("cs_floor1hall1");
    game.doctor->heard.clear();
    // The tray hears "removechildren" instead of the doctor hearing "resettools", so the keyword
    // decides the route ahead of the "toobj" first word.
    game.Send("toobj_doctor_resettools");  // row 9 takes it: the tray is reset, the doctor hears nothing
    EXPECT_EQ(game.tray->heard, std::vector<std::string>{"removechildren"});
    EXPECT_TRUE(game.doctor->heard.empty());
    game.Send("toscreen_tools_resettools");  // row 3 comes first: the tray is sent "resettools"
    EXPECT_EQ(game.tray->heard.back(), "resettools");
    game.Send("toobj_doctor_runstate_talk");
    EXPECT_EQ(game.doctor->heard, std::vector<std::string>{"runstate_talk"});
}

TEST(Router, ToolAnswersAndTheCursor) {
    Router game;
    game.Send("cs_floor1hall1");
    game.doctor->heard.clear();
    game.Send("tool_yes_medicalbook");
    EXPECT_TRUE(game.doctor->heard.empty());  // the medical book gives no tool-item hint
    game.Send("tool_yes_scalpel_extra");      // four words: ignored
    game.Send("tool_yes_scalpel");
    EXPECT_EQ(game.doctor->heard, std::vector<std::string>{"runstate_helptoolitem"});
    game.Send("tool_yes_bandage");
    EXPECT_EQ(game.doctor->heard.size(), 1u);  // once per saved game
    // After "tool_toomany", a bare tool name goes to the tray as an "Addchild?_" request while the
    // doctor's last message stays "runstate_toomany".
    game.Send("tool_toomany");
    game.Send("tool_stethoscope");
    EXPECT_EQ(game.doctor->heard.back(), "runstate_toomany");
    EXPECT_EQ(game.tray->heard.back(), "Addchild?_stethoscope");

    std::string message = "cursor_scalpel";
    bool isValid = false;
    game.layer->HandleMessage(message, nullptr, false, isValid);
    EXPECT_EQ(message, "scalpel");  // the caller's text becomes the cursor name
    EXPECT_EQ(game.layer->m_strCursorName, "scalpel");
    EXPECT_EQ(game.layer->m_strPreviousCursorName, "hand");
    EXPECT_TRUE(game.layer->m_bCursorJustChanged);
    EXPECT_FALSE(game.Send("cursor_ghost", nullptr, true));
}

TEST(Router, ANewlyChosenCursorShowsUnderTheMouse) {
    Router game;
    auto scalpel = std::make_shared<Recorder>(game.context);
    scalpel->SetObjectName("scalpelcursor");
    game.context.GlobalObjects->Add("scalpelcursor", scalpel);
    // The cursor object starts at (10, 20), so a move is visible in its position.
    scalpel->xval(10), scalpel->yval(20);
    game.Send("cursor_scalpel");
    EXPECT_EQ(scalpel->xpos(), 10) << "before the mouse has been anywhere the cursor stays";
    game.Send("cursor_hand");
    game.layer->MapMouseCoords(300, 200);
    game.Send("cursor_scalpel");
    // The hot spot is 16 pixels right and 8 down from the cursor's corner.
    EXPECT_EQ(scalpel->xpos(), 300 - 16);
    EXPECT_EQ(scalpel->ypos(), 200 - 8);
}

TEST(Router, HideObjIsNotEchoedToItsSender) {
    Router game;
    auto screen = game.layer->m_ptrCurrentScreen;
    auto other = std::make_shared<Recorder>(game.context);
    other->SetObjectName("elsewhere");
    auto sign = std::make_shared<Recorder>(game.context);
    sign->SetObjectName("sign");
    screen->AddChildObject(sign);
    // The sender here is the screen holding the sign, and the sign stays visible; from any other
    // sender it is hidden.
    game.Send("hideobj_sign", screen);
    EXPECT_TRUE(sign->Visible());
    game.Send("hideobj_sign", other);
    EXPECT_FALSE(sign->Visible());
}

TEST(Router, SubGamesComeBackWithTheirResult) {
    Router game;
    game.Send("cs_floor1hall1");
    game.Send("cursor_scalpel");
    std::string message = "subgame_race";
    bool isValid = false;
    // The caller's text is rewritten to the sub-game's name, and the cursor becomes the hand while
    // the sub-game runs.
    game.layer->HandleMessage(message, nullptr, false, isValid);
    EXPECT_EQ(message, "race");
    EXPECT_EQ(game.Screen(), "race");
    EXPECT_EQ(game.layer->m_strCursorName, "hand");
    // Winning returns to the hall the sub-game started from and brings back the scalpel cursor,
    // without marking it as a fresh change.
    game.Send("subgame_won");
    EXPECT_EQ(game.Screen(), "floor1hall1");
    EXPECT_EQ(game.layer->m_strCursorName, "scalpel");
    EXPECT_FALSE(game.layer->m_bCursorJustChanged);
}

TEST(Router, BackFromASubGameFetchesAgainAHallTheCacheDropped) {
    Router game;
    game.Send("cs_floor1hall1");
    auto hall = game.layer->m_ptrCurrentScreen;
    game.Send("subgame_race");  // the hall is now free to go
    for (const char* name : {"elevator", "patientdoor1", "emptyroom", "reminderscreen1", "reminderscreen2"}) {
        // Each of these loads another screen into the keeper's cache; five loads are enough to
        // push floor1hall1 out.
        game.Send(std::string("toscreen_") + name + "_hideobj_nothing");
    }
    const auto& cache = game.layer->m_ptrScreenKeeper->Cache();
    ASSERT_FALSE(cache.Contains("floor1hall1"));  // pushed out by the loads
    game.Send("screenprevious");
    auto shown = game.layer->m_ptrCurrentScreen;
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->ObjectName(), "floor1hall1");
    // A fresh object is built from the screen file rather than the old pointer coming back.
    EXPECT_NE(shown, hall);
    ASSERT_TRUE(cache.Contains("floor1hall1"));
    EXPECT_EQ(cache.Find("floor1hall1")->m_ptrGameObject, shown);
    // The re-fetched screen is linked to the layer as its parent, turned on and cached again under
    // its name.
    EXPECT_EQ(shown->Parent().logic.lock(), game.layer);
    EXPECT_TRUE(shown->ObjectOn());
}

TEST(Router, ResetExitDialogMusicAndReminders) {
    Router game;
    game.folder.Write("userdata.txt", "begin\nend\n");
    game.Send("resetgame");
    EXPECT_FALSE(game.folder.Exists("userdata.txt"));
    EXPECT_TRUE(game.layer->m_bResetRequested);
    game.Send("exitondemand");
    EXPECT_TRUE(game.layer->m_bExitDialog);
    game.Send("endexitondemand");
    EXPECT_FALSE(game.layer->m_bExitDialog);
    game.Send("playfloordone");
    // Only the "reminderscreen" prefix is checked, so any of the three reminder screens passes.
    game.Send("valuescreen");
    EXPECT_EQ(game.Screen().substr(0, 14), "reminderscreen");
    EXPECT_FALSE(game.layer->m_bFloorDone);  // the floor-done word went to the doctor on the way in
    EXPECT_FALSE(game.Send("nonsense", nullptr, true));
    EXPECT_TRUE(game.Send("", nullptr, false));  // nothing at all: dropped
    // A message that the screen hands straight back up is dropped after a while, not routed for ever.
    game.Send("toobj_doctor_subgamehint");
    EXPECT_NE(game.TakeLog().find("goes round in circles"), std::string::npos);
    game.Send("exitgame");
    // "exitgame" only raises ExitRequested; the exit steps themselves are not run here.
    EXPECT_TRUE(game.context.ExitRequested);
    game.Send("exitondemand");  // no message is routed after it
    EXPECT_FALSE(game.layer->m_bExitDialog);
}

}  // namespace
}  // namespace pellavan
