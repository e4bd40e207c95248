#include <gtest/gtest.h>

#include "engine/forwarding_object.h"
#include "engine/game_object_memento.h"
#include "engine/generic_game_object.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

using testing::TestGame;

// A kind that departs from the generic object only in what it records.
class RecordingKind : public ForwardingObject {
  public:
    using ForwardingObject::ForwardingObject;
    void HandleMessage(std::string& message, const GameObjectPtr& child, bool verifyMode,
                       bool& isValid) override {
        messages.push_back(message);
        senders.push_back(child.get());  // raw: holding the sender would make a cycle
        (void)verifyMode;
        (void)isValid;
    }
    std::vector<std::string> messages;
    std::vector<GameObject*> senders;
};

std::shared_ptr<RecordingKind> MakeObject(GameContext& context, const std::string& name,
                                          const std::string& type = "obj", int16_t x = 0, int16_t y = 0,
                                          int16_t w = 0, int16_t h = 0) {
    auto object = std::make_shared<RecordingKind>(context);
    LoadRequest request;
    request.objType = type;
    request.objName = name;
    request.derivedObject = object;
    object->LoadObject(request);
    object->xval(x);
    object->yval(y);
    object->WidthValue(w);
    object->heightVal(h);
    return object;
}

TEST(ObjectCore, ChildrenAreAddedOnceByNameAndTurnedOnWithARunningParent) {
    TestGame game;
    auto parent = MakeObject(game.context, "screen");
    auto other = MakeObject(game.context, "elsewhere");
    auto doctor = MakeObject(game.context, "Doctor");
    doctor->SetParent(ParentRef::Of(GameObjectPtr(other)));
    parent->AddChildObject(nullptr);
    parent->AddChildObject(doctor);
    parent->AddChildObject(MakeObject(game.context, "DOCTOR"));  // same name in another case
    ASSERT_EQ(parent->Children().Count(), 1u);
    EXPECT_FALSE(doctor->ObjectOn());  // an off parent leaves its new child off

    parent->TurnOn();
    EXPECT_TRUE(doctor->ObjectOn());
    EXPECT_EQ(doctor->Parent().object.lock(), parent);  // TurnOn hands out the wrapping kind as parent

    auto nurse = MakeObject(game.context, "nurse");
    nurse->SetParent(ParentRef::Of(GameObjectPtr(other)));
    parent->AddChildObject(nurse);
    EXPECT_TRUE(nurse->ObjectOn());
    EXPECT_EQ(nurse->Parent().object.lock(), other);  // unchanged until the parent's next TurnOn

    parent->RemoveChild("NURSE");
    EXPECT_FALSE(nurse->ObjectOn());
    EXPECT_EQ(parent->Children().Count(), 1u);
    parent->RemoveChild("nobody");
    EXPECT_EQ(parent->Children().Count(), 1u);

    parent->TurnOff();
    EXPECT_FALSE(doctor->ObjectOn());
}

TEST(ObjectCore, AnObjectIsNeverAddedInsideItself) {
    TestGame game;
    game.context.GlobalObjects.emplace();
    auto screen = MakeObject(game.context, "screen");
    auto doctor = MakeObject(game.context, "doctor");
    auto bag = MakeObject(game.context, "bag");
    game.context.GlobalObjects->Add("doctor", doctor);
    screen->AddChildObject(doctor);
    doctor->AddChildObject(bag);
    screen->TurnOn();

    std::string message = "addglobalobj_doctor";  // "toobj_doctor_addglobalobj_doctor" as the doctor gets it
    bool isValid = false;
    doctor->Inner()->HandleMessage(message, nullptr, false, isValid);
    bag->AddChildObject(doctor);  // its parent
    bag->AddChildObject(screen);  // its grandparent
    GameObjectMemento saved;      // a saved game that nests the doctor inside the doctor
    saved.m_strObjectName = "doctor";
    saved.m_bIsVisible = true;
    auto nested = std::make_shared<GameObjectMemento>(saved);
    nested->m_nCurrentX = 99;
    saved.m_ptrMementoChildren.Add("doctor", nested);
    doctor->LoadMemento(saved);
    const std::string warnings = game.TakeLog();

    EXPECT_EQ(doctor->Children().Snapshot(), std::vector<GameObjectPtr>{bag});
    EXPECT_TRUE(bag->Children().Empty());
    EXPECT_EQ(doctor->xpos(), 0);  // the nested memento was not applied either
    EXPECT_NE(warnings.find("object doctor: not added to 'doctor'"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("object screen: not added to 'bag'"), std::string::npos) << warnings;
    screen->TurnOff();  // a cycle would never end here
    screen->TurnOn();
    EXPECT_TRUE(bag->ObjectOn());
}

TEST(ObjectCore, UserEventsBuildTheActionTextAndReachVisibleChildrenShifted) {
    TestGame game;
    auto screen = MakeObject(game.context, "screen", "screen", 100, 50, 200, 100);
    auto patient = MakeObject(game.context, "patient", "obj", 10, 10, 50, 50);
    auto hidden = MakeObject(game.context, "hidden", "obj", 0, 0, 500, 500);
    hidden->SetVisible(false);
    screen->AddChildObject(patient);
    screen->AddChildObject(hidden);
    auto last = [](const std::shared_ptr<RecordingKind>& o) { return o->Inner()->LastAction(); };

    // Objects without a picture are never hit, yet every visible child still gets the event, shifted.
    screen->UpdateGameObject(120, 70, "mouseclick");
    EXPECT_EQ(last(screen), "mouseclicknot");
    EXPECT_EQ(last(patient), "mouseclicknot");
    EXPECT_EQ(last(hidden), "");  // hidden children get nothing

    screen->UpdateGameObject(5, 5, "mouseover");  // outside: "not", and still passed on
    EXPECT_EQ(last(screen), "mouseovernot");
    EXPECT_EQ(last(patient), "mouseovernot");

    // No position: the screen takes it as is; the child sees (-1 - 100, -1 - 50), a miss.
    screen->UpdateGameObject(-1, -1, "scalpelmouseclick");
    EXPECT_EQ(last(screen), "scalpelmouseclick");
    EXPECT_EQ(last(patient), "scalpelmouseclicknot");
    screen->SetVisible(false);
    screen->UpdateGameObject(-1, -1, "scalpelmouseclick");
    EXPECT_EQ(last(screen), "scalpelmouseclicknot");

    // Under a parent at (0, 0) an event without position stays one.
    auto layer = MakeObject(game.context, "layer");
    auto cursor = MakeObject(game.context, "cursor", "obj", 0, 0, 10, 10);
    layer->AddChildObject(cursor);
    layer->UpdateGameObject(-1, -1, "mouseclick");
    EXPECT_EQ(last(cursor), "mouseclick");
}

TEST(ObjectCore, NotificationsGoUpToTheParentAndDownByType) {
    TestGame game;
    auto screen = MakeObject(game.context, "screen");
    auto patient = MakeObject(game.context, "patient", "Patient");
    auto doctor = MakeObject(game.context, "doctor", "doctor");
    screen->AddChildObject(patient);
    screen->AddChildObject(doctor);
    screen->TurnOn();

    std::string message = "toobj_doctor_runstate_talk";
    bool isValid = true;
    patient->NotifyParent(message, false, isValid);
    ASSERT_EQ(screen->messages, std::vector<std::string>{"toobj_doctor_runstate_talk"});
    EXPECT_EQ(screen->senders[0], patient->Inner().get());  // the child is the generic object itself
    EXPECT_TRUE(isValid);                                   // untouched outside verify mode

    screen->NotifyChild("useraction_gamewon", "patient");
    EXPECT_EQ(patient->messages, std::vector<std::string>{"useraction_gamewon"});
    EXPECT_TRUE(doctor->messages.empty());

    auto orphan = MakeObject(game.context, "orphan");
    orphan->NotifyParent(message, false, isValid);  // no parent: dropped
    EXPECT_EQ(screen->messages.size(), 1u);
}

TEST(ObjectCore, GlobalObjectsSurviveEveryReleaseButTheFinalOne) {
    TestGame game;
    game.context.GlobalObjects.emplace();
    auto cursors = MakeObject(game.context, "cursors");
    auto hand = MakeObject(game.context, "handcursor");
    auto tip = MakeObject(game.context, "tip");
    hand->AddChildObject(tip);
    cursors->AddChildObject(hand);
    game.context.GlobalObjects->Add("HandCursor", hand);

    cursors->Release(false);
    EXPECT_EQ(cursors->Children().Count(), 0u);
    EXPECT_EQ(hand->Children().Count(), 1u);  // the global child kept everything

    game.context.ReleasingGlobals = true;
    hand->Release(false);  // kinds always pass false; at shutdown nothing counts as global
    EXPECT_EQ(hand->Children().Count(), 0u);
}

// A generic object that counts its animation steps.
class CountingObject : public GenericGameObject {
  public:
    using GenericGameObject::GenericGameObject;
    void UpdateAnimationState() override { steps.push_back(Context().clock.NowMs()); }
    std::vector<int64_t> steps;
};

TEST(ObjectCore, AnimationTimersStepEachObjectAtItsIntervalWhileTheGameRuns) {
    TestGame game;
    game.context.AnimationTimers.emplace();
    game.context.GameRunningFlag = true;
    auto fast = std::make_shared<CountingObject>(game.context);
    auto slow = std::make_shared<CountingObject>(game.context);
    fast->StartAnimationTimer(40);
    slow->StartAnimationTimer(100);
    ASSERT_NE(fast->TimerID(), 0u);
    EXPECT_NE(fast->TimerID(), slow->TimerID());
    EXPECT_TRUE(game.context.AnimationTimers->Contains(slow->TimerID()));

    game.Wait(200);
    EXPECT_EQ(fast->steps, (std::vector<int64_t>{40, 80, 120, 160, 200}));
    EXPECT_EQ(slow->steps, (std::vector<int64_t>{100, 200}));

    game.context.GameRunningFlag = false;
    game.Wait(200);
    EXPECT_EQ(fast->steps.size(), 5u);

    const uint32_t key = fast->TimerID();
    fast->TurnOff();
    EXPECT_EQ(fast->TimerID(), 0u);
    EXPECT_FALSE(game.context.AnimationTimers->Contains(key));
    game.context.GameRunningFlag = true;
    game.Wait(200);
    EXPECT_EQ(fast->steps.size(), 5u);
    EXPECT_EQ(slow->steps.size(), 4u);
}

}  // namespace
}  // namespace pellavan
