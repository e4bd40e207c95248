#include <gtest/gtest.h>

#include "engine/forwarding_object.h"
#include "engine/generic_game_object.h"
#include "engine/object_creation.h"
#include "support/test_game.h"
#include "text/testing_object.h"

namespace pellavan {
namespace {

// The parent of the objects under test: it keeps what reaches it and answers verify mode with `answer`.
class Listener : public ForwardingObject {
  public:
    using ForwardingObject::ForwardingObject;
    void HandleMessage(std::string& message, const GameObjectPtr&, bool verifyMode, bool& isValid) override {
        heard.push_back(message);
        if (verifyMode) isValid = answer;
    }
    std::vector<std::string> heard;
    bool answer = false;
};

// A screen "room" under a listener, with children: nurse (patient), lucy (patient, states default/better1/
// better2), sign (button, hidden) and tray (button).
struct Room : testing::TestGame {
    std::shared_ptr<Listener> top = std::make_shared<Listener>(context);
    GameObjectPtr room;

    Room() {
        context.GlobalObjects.emplace();
        context.EventLog = std::make_unique<TestingObject>(context);
        context.EventLog->Initialize("general", "general.txt", nullptr, 10);
        auto header = [&](const std::string& file, const std::string& type, const std::string& name,
                          const std::string& data, const std::string& kids, const std::string& prefs) {
            folder.Write("Info/" + file,
                         type + "\n" + name + "\n0\n0\n0\n0\n" + data + "\n" + kids + "\n" + prefs + "\n");
        };
        folder.Write("Info/states.txt",
                     "default\nnothing\nnothing\nnothing\nx\nx\nbetter1\nnothing\nnothing\nnothing\n"
                     "x\nx\nbetter2\nnothing\nnothing\nnothing\nx\nx\n");
        folder.Write("Info/data.txt", "<CurrentDirectory>\\states.txt\nnothing\nnothing\nnothing\n");
        header("room.txt", "hall", "room", "nothing", "<CurrentDirectory>\\kids.txt", "");
        header("nurse.txt", "patient", "nurse", "<CurrentDirectory>\\data.txt", "nothing", "");
        header("lucy.txt", "patient", "lucy", "<CurrentDirectory>\\data.txt", "nothing", "");
        header("sign.txt", "button", "sign", "nothing", "nothing", "");
        header("tray.txt", "button", "tray", "nothing", "nothing", "");
        header("doctor.txt", "doctor", "doctor", "<CurrentDirectory>\\data.txt", "nothing", "");
        folder.Write("Info/kids.txt",
                     "\\Info\\nurse.txt\n\\Info\\lucy.txt\n\\Info\\sign.txt visible_off\n\\Info\\tray.txt\n");
        context.GlobalObjects->Add("doctor",
                                   CreateGameObject(context, context.GamePath + "\\Info\\doctor.txt", {}));
        room = CreateGameObject(context, context.GamePath + "\\Info\\room.txt",
                                ParentRef::Of(GameObjectPtr(top)));
    }
    GameObjectPtr Child(const std::string& name) {
        auto* child = room->Children().Find(name);
        return child ? *child : nullptr;
    }
    // Sends a message to the room; returns the validity flag it ends with (starting from true).
    bool Send(const std::string& text, bool verify = false) {
        std::string message = text;
        bool isValid = true;
        room->HandleMessage(message, nullptr, verify, isValid);
        return isValid;
    }
    std::string Log() { return folder.Read("general.txt"); }
};

TEST(ObjectMessages, TypeAndNameMessagesActOnChildrenAndSomeGoOnUp) {
    Room game;
    game.Send("hidetype_patient");
    EXPECT_FALSE(game.Child("nurse")->Visible());
    EXPECT_FALSE(game.Child("lucy")->Visible());
    EXPECT_TRUE(game.Child("tray")->Visible());
    game.Send("showtype_patient");  // shows and stops here
    EXPECT_TRUE(game.Child("nurse")->Visible());
    game.Send("showobj_sign");
    EXPECT_TRUE(game.Child("sign")->Visible());
    game.Send("hideobj_sign");
    EXPECT_FALSE(game.Child("sign")->Visible());
    game.Send("turnofftype_button");
    EXPECT_FALSE(game.Child("tray")->ObjectOn());
    game.Send("turnontype_button");
    EXPECT_TRUE(game.Child("tray")->ObjectOn() && game.Child("tray")->Visible());
    EXPECT_EQ(game.top->heard, (std::vector<std::string>{"hidetype_patient", "hideobj_sign",
                                                         "turnofftype_button", "turnontype_button"}));
}

TEST(ObjectMessages, RoutingDownAndUp) {
    Room game;
    game.Send("toobj_lucy_changestate_better2");
    EXPECT_EQ(game.Child("lucy")->CurrentState(), "better2");
    // Neither case nor empty words between underscores matter on the way.
    game.Send("_ToObj__LUCY_ChangeState__default_");
    EXPECT_EQ(game.Child("lucy")->CurrentState(), "default");
    game.Send("totype_patient_changestate_better1");
    EXPECT_EQ(game.Child("nurse")->CurrentState(), "better1");
    EXPECT_EQ(game.Child("lucy")->CurrentState(), "better1");
    game.Send("toobj_doctor_changestate_better2");  // no child "doctor": the global one
    EXPECT_EQ(game.context.GlobalObjects->Find("doctor")->get()->CurrentState(), "better2");
    game.Send("toobj_ghost_changestate_better2");  // dropped
    game.Send("TOTYPE_patient__changestate___default_");
    EXPECT_EQ(game.Child("nurse")->CurrentState(), "default");
    // A command holding the words of two rows is taken by the earlier row: here "showobj", not "toobj".
    game.Send("ToObjShowObj_sign");
    EXPECT_TRUE(game.Child("sign")->Visible());
    game.Send("removeobj_sign");
    EXPECT_FALSE(game.Child("sign"));
    game.Send("removeobj_sign");  // nobody here has it: it travels up
    for (const char* up : {"cs_lobby", "toscreen_lobby", "docs_x", "exitgame"}) game.Send(up);
    game.Send("specialeffect_fireworks");  // no effects without Direct3D, and never passed on
    game.Send("getcoords");
    EXPECT_EQ(game.top->heard, (std::vector<std::string>{"removeobj_sign", "cs_lobby", "toscreen_lobby",
                                                         "docs_x", "exitgame"}));
}

TEST(ObjectMessages, StatesScriptsAndDirectives) {
    Room game;
    auto lucy = game.Child("lucy");
    std::string message = "incrementstate";
    bool isValid = false;
    lucy->HandleMessage(message, nullptr, true, isValid);  // even in verify mode it acts
    EXPECT_EQ(lucy->CurrentState(), "better1");
    message = "rundoctorstate";
    lucy->HandleMessage(message, nullptr, false, isValid);
    EXPECT_EQ(game.top->heard.size(), 0u);  // it went to the room, which handed it to the doctor
    lucy->Interpret("change <incrementstate>", false, isValid);
    EXPECT_EQ(lucy->CurrentState(), "better2");
    // A statement's second word takes the directives; "mtp" sends it to the parent.
    auto nurse = game.Child("nurse");
    nurse->SetParent(ParentRef::Of(GameObjectPtr(game.top)));
    nurse->Interpret("mtp toobj_doctor_runstate_<currentstate><objectname>", false, isValid);
    EXPECT_EQ(game.top->heard, std::vector<std::string>{"toobj_doctor_runstate_defaultnurse"});
    game.room->Interpret("showtype_button", false, isValid);  // its own children only
    EXPECT_TRUE(game.Child("sign")->Visible());
    EXPECT_EQ(game.top->heard.size(), 1u);
}

TEST(ObjectMessages, VerifyModeChecksAndWarns) {
    Room game;
    EXPECT_FALSE(game.Send("showobj_ghost", true));
    EXPECT_TRUE(game.Send("showobj_sign", true));
    EXPECT_FALSE(game.Child("sign")->Visible());  // a dry run changes nothing
    EXPECT_FALSE(game.Send("hideobj_ghost", true));
    EXPECT_FALSE(game.Send("hidetype_ghost", true));   // no such child and the parent says no: warning A
    EXPECT_TRUE(game.Send("hidetype_patient", true));  // its own patients take it, whatever the parent says
    EXPECT_TRUE(game.Send("toobj_lucy_runstate_better1", true));
    EXPECT_FALSE(game.Send("toobj_lucy_runstate_worse", true));
    EXPECT_FALSE(game.Send("addglobalobj_ghost", true));
    EXPECT_TRUE(game.Send("addglobalobj_doctor", true));
    EXPECT_TRUE(game.Send("removeobj_sign", true));
    EXPECT_FALSE(game.Child("sign"));  // removed even in verify mode
    EXPECT_EQ(game.Log(),
              "room Warning: Did not Find the object requested by the message hideobj_ghost\r\n"
              "room Warning: Did not Find the type requested by the message hidetype_ghost\r\n");
}

TEST(ObjectMessages, AContentCheckOnlyAsksEvenWhereVerifyModeActsInPlay) {
    // What play does in verify mode, a content check must not: it may not change the game it checks.
    const struct {
        const char* message;
        bool valid;
    } cases[] = {
        {"removeobj_sign", true},
        {"totype_patient_incrementstate", true},
        {"toobj_lucy_incrementstate", true},
    };
    for (const auto& c : cases) {
        Room game;
        game.context.CheckingContent = true;
        EXPECT_EQ(game.Send(c.message, true), c.valid) << c.message;
        EXPECT_TRUE(game.Child("sign")) << c.message;
        EXPECT_EQ(game.Child("lucy")->CurrentState(), "default") << c.message;
        EXPECT_EQ(game.Child("nurse")->CurrentState(), "default") << c.message;
        EXPECT_TRUE(game.top->heard.empty()) << c.message;
    }
}

TEST(ObjectMessages, UserActionRunsWithTheActionUnchanged) {
    Room game;
    game.Send("useraction_scalpelmouseclick");
    auto generic = std::dynamic_pointer_cast<ForwardingObject>(game.room)->Inner();
    EXPECT_EQ(generic->LastAction(), "scalpelmouseclick");
    auto nurse = std::dynamic_pointer_cast<ForwardingObject>(game.Child("nurse"))->Inner();
    EXPECT_EQ(nurse->LastAction(), "scalpelmouseclick");  // the room sits at (0, 0): (-1, -1) stays
}

}  // namespace
}  // namespace pellavan
