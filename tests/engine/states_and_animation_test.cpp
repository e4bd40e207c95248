#include <gtest/gtest.h>

#include "engine/forwarding_object.h"
#include "engine/generic_game_object.h"
#include "engine/object_creation.h"
#include "media/sound/sound_state.h"
#include "platform/exit_signal.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

// Frames f1..f5 and g1, g2 at the object, plus "walk" that moves 8 to the right per step.
constexpr const char* kFrames =
    "f1\nnothing\nstable\nstable\n0\n0\n10\n20\nx\n"
    "f2\nnothing\nstable\nstable\n10\n0\n10\n20\nx\n"
    "f3\nnothing\nstable\nstable\n20\n0\n10\n20\nx\n"
    "f4\nnothing\nstable\nstable\n30\n0\n10\n20\nx\n"
    "f5\nnothing\nstable\nstable\n40\n0\n10\n20\nx\n"
    "g1\nnothing\nstable\n100\n0\n20\n10\n10\nx\n"
    "g2\nnothing\nstable\n100\n10\n20\n10\n10\nx\n"
    "walk\nnothing\nstable+8\nstable/40\n0\n0\n10\n20\nx\n";

// Animations: "mix" (sets of 5 and 2, once, 100 ms), "blink" (looping, 50 ms), "still" (one frame),
// "stroll" (walking, looping, 40 ms).
constexpr const char* kAnimation =
    "pic.bmp\n<CurrentDirectory>\\frames.txt\n"
    "mix\n100\nnonloop\nnothing\nf1 f2 f3 f4 f5\ng1 g2\nstatedone\n"
    "blink\n50\nloop\nnothing\ng1 g2\nstatedone\n"
    "still\n0\nnonloop\nunused\nf3\nstatedone\n"
    "stroll\n40\nloop\nnothing\nwalk f1\nstatedone\n";

// States: name, sound, animation, script.
std::string States(std::initializer_list<std::array<const char*, 3>> states) {
    std::string text;
    for (const auto& s : states) text += std::string(s[0]) + "\n" + s[1] + "\n" + s[2] + "\nnothing\nx\nx\n";
    return text;
}

struct AnimatedObject : testing::TestGame {
    GameObjectPtr object;
    std::shared_ptr<GenericGameObject> generic;
    std::vector<std::string> parentMessages;

    // Builds an object of the given type and name whose files live in Info/obj/.
    AnimatedObject(const std::string& type, const std::string& name, const std::string& states,
                   const std::string& sounds = "", std::initializer_list<const char*> tones = {}) {
        for (const char* tone : tones) PutTone(tone);
        context.AnimationTimers.emplace();
        context.GameRunningFlag = true;
        folder.Write("Info/obj/obj.txt",
                     type + "\n" + name + "\n0\n0\n0\n0\n<CurrentDirectory>\\data.txt\nnothing\n\n");
        folder.Write("Info/obj/data.txt",
                     std::string("<CurrentDirectory>\\states.txt\n<CurrentDirectory>\\anim.txt\n") +
                         (sounds.empty() ? "nothing" : "<CurrentDirectory>\\sounds.txt") + "\nnothing\nx\n");
        folder.Write("Info/obj/states.txt", states);
        folder.Write("Info/obj/anim.txt", kAnimation);
        folder.Write("Info/obj/frames.txt", kFrames);
        if (!sounds.empty()) folder.Write("Info/obj/sounds.txt", sounds);
        object = CreateGameObject(context, context.GamePath + "\\Info\\obj\\obj.txt", {});
        generic = std::dynamic_pointer_cast<ForwardingObject>(object)->Inner();
    }
    std::string Frames() const { return object->Report().frames; }
    void PutTone(const std::string& name) {
        folder.Write("Info/obj/" + name + ".wma",
                     testing::TempFolder::ReadFile(std::string(PELLAVAN_FIXTURES) + "/sounds/tone.wma"));
    }
};

TEST(Animation, SetsOfTwoAndFiveFinishAtTheFifthStep) {
    AnimatedObject game("button", "mixer",
                        States({{"default", "nothing", "still"}, {"play", "nothing", "mix"}}));
    EXPECT_EQ(game.object->width(), 10);  // the first frame of the file sizes the object at load
    game.object->TurnOn();
    EXPECT_EQ(game.Frames(), "f3");  // one frame: no timer
    EXPECT_EQ(game.object->TimerID(), 0u);
    game.generic->RunTemporaryState("play");
    const uint32_t timer = game.object->TimerID();
    ASSERT_NE(timer, 0u);
    EXPECT_TRUE(game.context.AnimationTimers->Contains(timer));
    std::vector<std::string> shown{game.Frames()};
    for (int step = 0; step < 3; ++step) {
        game.Wait(100);
        shown.push_back(game.Frames());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"f1,g1", "f2,g2", "f3,g1", "f4,g2"}));
    EXPECT_EQ(game.object->CurrentState(), "play");
    // The fifth step shows f5 and finishes the temporary state: back to "default", the timer gone.
    game.Wait(100);
    EXPECT_EQ(game.object->CurrentState(), "default");
    EXPECT_FALSE(game.context.AnimationTimers->Contains(timer));
    EXPECT_EQ(game.Frames(), "f3");
    EXPECT_EQ(game.object->ypos(), 0);
    EXPECT_EQ(game.object->Report().anim, "still");
}

TEST(Animation, AFramesPlacementMovesAndSizesTheObject) {
    AnimatedObject game("button", "walker",
                        States({{"default", "nothing", "stroll"}, {"stop", "nothing", "terminate"}}));
    game.object->xval(100);
    game.object->TurnOn();
    EXPECT_EQ(game.object->xpos(), 108);  // "stable+8": 8 further at every step it leads
    EXPECT_EQ(game.object->width(), 0);   // a frame-set size given: both come from it
    EXPECT_EQ(game.object->height(), 40);
    game.Wait(120);  // f1 ("stable") at 40 and 120, the walk again at 80
    EXPECT_EQ(game.object->xpos(), 116);
    EXPECT_EQ(game.object->width(), 10);
    game.object->ProcessState("stop");  // "terminate": the frames stay, the object stops
    EXPECT_EQ(game.object->TimerID(), 0u);
    game.Wait(200);
    EXPECT_EQ(game.object->xpos(), 116);
    EXPECT_EQ(game.Frames(), "f1");
    // Turning off stops the timer and forgets the animation, so turning on starts it afresh.
    game.object->ProcessState("default");
    game.object->TurnOff();
    EXPECT_EQ(game.object->TimerID(), 0u);
    EXPECT_TRUE(game.context.AnimationTimers->Empty());
    game.context.GameRunningFlag = false;
    game.object->TurnOn();
    const int16_t x = game.object->xpos();
    game.Wait(400);
    EXPECT_EQ(game.object->xpos(), x);  // no step while the game is not running
}

TEST(Animation, ALoopingStateEndsWithItsSoundAndUnchangedKeepsThingsGoing) {
    AnimatedObject game("button", "singer",
                        States({{"default", "nothing", "still"},
                                {"sing", "song", "blink"},
                                {"hold", "unchanged", "unchanged"},
                                {"hush", "nothing", "blink"}}),
                        "song\n<CurrentDirectory>\\song.wav\nnoloop\n\n", {"song"});
    auto song = game.object->QuerySoundState("song");
    ASSERT_TRUE(song);
    game.object->TurnOn();
    game.generic->RunTemporaryState("sing");
    EXPECT_TRUE(song->Audible());
    const uint32_t timer = game.object->TimerID();
    game.object->ProcessState("hold");  // "unchanged": the song and the blinking go on as they were
    EXPECT_TRUE(song->Audible());
    EXPECT_EQ(game.object->TimerID(), timer);
    game.object->ProcessState("sing");  // the same animation name: it keeps running
    EXPECT_EQ(game.object->TimerID(), timer);
    game.Wait(1400);
    EXPECT_EQ(game.object->CurrentState(), "sing");  // the tone lasts about 1.5 s
    game.Wait(300);
    EXPECT_EQ(game.object->CurrentState(), "default");  // ended with the song, back where it came from
    // "nothing" silences the previous sound; the stale name then finishes the next state at once.
    game.generic->RunTemporaryState("sing");
    game.generic->RunTemporaryState("hush");
    EXPECT_FALSE(song->Audible());
    EXPECT_EQ(game.object->CurrentState(), "hush");  // the blinking goes on from where it was...
    game.Wait(50);
    EXPECT_EQ(game.object->CurrentState(), "default");  // ...and its next step finds the song over
}

TEST(States, TemporaryStatesReturnToWhereTheChainBegan) {
    AnimatedObject game(
        "button", "kid",
        States({{"default", "nothing", "blink"}, {"wave", "nothing", "mix"}, {"jump", "nothing", "mix"}}));
    game.object->TurnOn();
    game.generic->RunTemporaryState("wave");
    game.Wait(100);
    game.generic->RunTemporaryState("jump");
    EXPECT_EQ(game.generic->ReturnStates(), std::vector<std::string>{"default"});
    game.Wait(500);
    EXPECT_EQ(game.object->CurrentState(), "default");
    game.generic->RunTemporaryState("default");  // already current: nothing for anyone but the doctor
    EXPECT_TRUE(game.generic->ReturnStates().empty());
    game.object->ProcessState("unknown");  // unknown names change nothing
    EXPECT_EQ(game.object->CurrentState(), "default");
}

TEST(States, TheDoctorRerunsItsCurrentStateAndTalksWhileOff) {
    AnimatedObject game("doctor", "doctor",
                        States({{"default", "nothing", "still"},
                                {"talk", "hello", "mix"},
                                {"sigh", "hello", "still"},
                                {"game", "subgamemusic", "still"}}),
                        "hello\n<CurrentDirectory>\\hello.wav\nnoloop\n\nsubgamemusic\n<CurrentDirectory>\\"
                        "music.wav\nnoloop\n\n",
                        {"hello", "music"});
    auto hello = game.object->QuerySoundState("hello");
    auto music = game.object->QuerySoundState("subgamemusic");
    game.object->ProcessState("sigh");  // off, yet the doctor's sound plays
    EXPECT_TRUE(hello->Audible());
    game.object->ProcessState("game");  // ...but not a sub-game's, which leaves the last one alone
    EXPECT_FALSE(music->Audible());
    EXPECT_TRUE(hello->Audible());

    game.object->TurnOn();
    game.object->ProcessState("talk");
    game.generic->RunTemporaryState("talk");  // the doctor saves "talk" and enters it again
    EXPECT_EQ(game.generic->ReturnStates(), std::vector<std::string>{"talk"});
    EXPECT_TRUE(hello->Audible());
    game.Wait(2000);
    EXPECT_EQ(game.object->CurrentState(), "talk");  // and comes back to it once more
    EXPECT_TRUE(game.generic->ReturnStates().empty());
}

// A screen that keeps the messages its children send up.
class ListeningScreen : public ForwardingObject {
  public:
    using ForwardingObject::ForwardingObject;
    void HandleMessage(std::string& message, const GameObjectPtr&, bool, bool&) override {
        heard.push_back(message);
    }
    std::vector<std::string> heard;
};

TEST(States, APatientsWrongTreatmentEndsByDifficulty) {
    for (const char* difficulty : {"Normal", "Easy"}) {
        AnimatedObject game("patient", "bear",
                            States({{"default", "nothing", "still"},
                                    {"better2", "nothing", "still"},
                                    {"better2-owww", "nothing", "mix"}}));
        game.context.Difficulty = difficulty;
        auto screen = std::make_shared<ListeningScreen>(game.context);
        game.object->SetParent(ParentRef::Of(GameObjectPtr(screen)));
        game.object->TurnOn();
        game.object->ProcessState("better2");
        game.generic->RunTemporaryState("better2-owww");
        game.Wait(500);
        if (std::string(difficulty) == "Easy") {
            EXPECT_EQ(screen->heard, std::vector<std::string>{"toobj_doctor_runstate_tryagain"});
            EXPECT_EQ(game.object->CurrentState(), "better2");
        } else {
            EXPECT_EQ(screen->heard, (std::vector<std::string>{"toobj_doctor_runstate_startover",
                                                               "totype_invention_changestate_default"}));
            EXPECT_EQ(game.object->CurrentState(), "default");
        }
    }
}

TEST(AnimationFiles, DataErrorsSkipTheAnimationAndStablePlusZeroEndsTheProgram) {
    testing::TestGame game;
    game.folder.Write("Info/obj.txt", "button\nb\n0\n0\n0\n0\n<CurrentDirectory>\\data.txt\nnothing\n\n");
    game.folder.Write("Info/data.txt", "nothing\n<CurrentDirectory>\\anim.txt\nnothing\nnothing\n");
    game.folder.Write("Info/frames.txt", "a\nnothing\n5\n5\n0\n0\n1\n1\nx\n");
    game.folder.Write("Info/anim.txt",
                      "p.bmp\n<CurrentDirectory>\\frames.txt\nempty\n10\nloop\nnothing\n\nstatedone\n"
                      "ghost\n10\nloop\nnothing\na zz\nstatedone\nfine\n10\nloop\nnothing\na\nstatedone\n");
    auto object = CreateGameObject(game.context, game.context.GamePath + "\\Info\\obj.txt", {});
    const std::string errors = game.TakeLog();
    ASSERT_TRUE(object);
    EXPECT_FALSE(object->QueryAnimationState("empty"));
    EXPECT_FALSE(object->QueryAnimationState("ghost"));
    EXPECT_TRUE(object->QueryAnimationState("fine"));
    EXPECT_NE(errors.find("anim.txt line 7: an empty frame-set line"), std::string::npos) << errors;
    EXPECT_NE(errors.find("frame 'zz'"), std::string::npos) << errors;

    game.folder.Write("Info/frames.txt", "a\nnothing\nstable+0\n5\n0\n0\n1\n1\nx\n");
    EXPECT_THROW(
        {
            try {
                CreateGameObject(game.context, game.context.GamePath + "\\Info\\obj.txt", {});
            } catch (const ExitSignal& signal) {
                EXPECT_FALSE(signal.beforeGame);
                throw;
            }
        },
        ExitSignal);
    EXPECT_EQ(game.TakeOutput(), "messagebox: Pellavan | Error: Cannot have the line 'stable+0'\n");
    EXPECT_TRUE(game.context.LoadingHeaders.empty());
}

}  // namespace
}  // namespace pellavan
