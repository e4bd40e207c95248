/*
 * Drives a patient object, loaded from a chain of data files, through user events and runscript
 * messages, and checks what its state scripts send up to a recording parent. Patient writes the
 * object, data, states and scripts files; "default" runs react.txt, "broken" runs bad.txt, and
 * stop.txt is reached only by a runscript message. Events enter through UpdateGameObject; each mtp
 * line reaches Parent::HandleMessage in order, and its hook lets a test set ExitRequested the
 * moment a chosen message passes.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/forwarding_object.h"
#include "engine/object_creation.h"
#include "support/test_game.h"
#include "text/testing_object.h"

namespace pellavan {
namespace {

class Parent : public ForwardingObject {
  public:
    using ForwardingObject::ForwardingObject;
    // In verify mode every message counts as valid, so a failed check points at the script rather
    // than at the parent.
    void HandleMessage(std::string& message, const GameObjectPtr&, bool verifyMode, bool& isValid) override {
        heard.push_back(message);
        if (onHeard) onHeard(message);
        if (verifyMode) isValid = true;
    }
    std::vector<std::string> heard;
    std::function<void(const std::string&)> onHeard;
};

// A patient whose "default" state runs a script that tells tools apart, under a recording parent.
struct Patient : testing::TestGame {
    // Initialised before the constructor body runs, so the patient can be created with it as its
    // parent.
    std::shared_ptr<Parent> parent = std::make_shared<Parent>(context);
    GameObjectPtr patient;
    Patient() {
        context.EventLog = std::make_unique<TestingObject>(context);
        context.EventLog->Initialize("general", "general.txt", nullptr, 10);
        folder.Write("Info/p.txt", "patient\nlucy\n0\n0\n0\n0\n<CurrentDirectory>\\data.txt\nnothing\n\n");
        folder.Write("Info/data.txt",
                     "<CurrentDirectory>\\states.txt\nnothing\nnothing\n<CurrentDirectory>\\scripts.txt\n");
        folder.Write("Info/states.txt",
                     "default\nnothing\nnothing\nreact\nx\nx\nbetter1\nnothing\nnothing\nnothing\nx\nx\n"
                     "broken\nnothing\nnothing\nbad\nx\nx\n");
        folder.Write("Info/scripts.txt",
                     "react\n<CurrentDirectory>\\react.txt\n-\nbad\n<CurrentDirectory>\\bad.txt\n-\n"
                     "stop\n<CurrentDirectory>\\stop.txt\n-\n");
        // "change better1" comes before the mtp line, so <currentstate> already reads better1 when
        // the message is built, as the first test expects.
        folder.Write(
            "Info/react.txt",
            "begin\nif action = *scalpelmouseclick\nchange better1\nmtp "
            "toobj_doctor_runstate_<currentstate>\n"
            "elseif action = mouseover*\nmtp hovered\nelse\nmtp other_<curractionstate>\nendif\nend\n");
        folder.Write("Info/bad.txt", "begin\nchange nowhere\nfly away\nend\n");
        folder.Write("Info/stop.txt", "begin\nmtp before\nmtp exitgame\nmtp after\nchange better1\nend\n");
        patient = CreateGameObject(context, context.GamePath + "\\Info\\p.txt",
                                   ParentRef::Of(GameObjectPtr(parent)));
    }
    // Coordinates of -1 go with each event; the react script looks only at the action.
    void Event(const std::string& action) { patient->UpdateGameObject(-1, -1, action); }
};

// Traced: "mouseovernot" fits mouseover* and sends hovered, "handmouseclick" falls to else, and
// "armscalpelmouseclick" fits *scalpelmouseclick, changes the state, then reports it.
TEST(Scripts, TheCurrentStatesScriptAnswersUserEvents) {
    Patient game;
    game.Event("mouseovernot");
    game.Event("handmouseclick");
    EXPECT_EQ(game.patient->CurrentState(), "default");
    game.Event("armscalpelmouseclick");
    EXPECT_EQ(game.patient->CurrentState(), "better1");
    EXPECT_EQ(game.parent->heard,
              (std::vector<std::string>{"hovered", "other_handmouseclick", "toobj_doctor_runstate_better1"}));
    game.Event("mouseover");  // "better1" has no script
    EXPECT_EQ(game.parent->heard.size(), 3u);
    std::string runscript = "runscript_react";  // runs with the action "nothing": the else branch
    bool isValid = false;
    game.patient->HandleMessage(runscript, nullptr, false, isValid);
    EXPECT_EQ(game.parent->heard.back(), "other_mouseover");  // the directive names the last user event
}

TEST(Scripts, NothingRunsOnceTheGameIsAskedToEnd) {
    Patient game;
    // Set while "exitgame" is being handled, so "after" and the state change in stop.txt must not
    // run.
    game.parent->onHeard = [&game](const std::string& message) {
        if (message == "exitgame") game.context.ExitRequested = true;
    };
    std::string run = "runscript_stop";
    bool isValid = false;
    game.patient->HandleMessage(run, nullptr, false, isValid);
    EXPECT_EQ(game.parent->heard, (std::vector<std::string>{"before", "exitgame"}));
    EXPECT_EQ(game.patient->CurrentState(), "default");
    game.Event("armscalpelmouseclick");  // nor does the next event reach a script
    EXPECT_EQ(game.parent->heard.size(), 2u);
    EXPECT_EQ(game.patient->CurrentState(), "default");
}

TEST(Scripts, VerifyChecksEveryStatement) {
    Patient game;
    std::string check = "runscript_react";
    bool isValid = false;
    game.patient->HandleMessage(check, nullptr, true, isValid);
    EXPECT_FALSE(isValid);  // its "else" line never passes a check
    check = "runscript_bad";
    // Raised first so the test shows the dry run lowering it.
    isValid = true;
    game.patient->HandleMessage(check, nullptr, true, isValid);
    EXPECT_FALSE(isValid);
    EXPECT_EQ(game.patient->CurrentState(), "default");  // a dry run changes nothing
    check = "runscript_ghost";
    game.patient->HandleMessage(check, nullptr, true, isValid);
    EXPECT_FALSE(isValid);
    game.patient->Verify();  // reports only through the event log; it must not act
    EXPECT_EQ(game.patient->CurrentState(), "default");
}

}  // namespace
}  // namespace pellavan
