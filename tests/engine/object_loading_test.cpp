/*
 * Tests how game objects are built from their text headers. The clinic fixture is started through
 * StartGame so its global objects, sounds and scripts are registered as at start-up. Later tests
 * create screens, resolve directory and name directives, apply preference words, and turn away
 * headers that are short, of an unknown kind, missing, naming themselves or nested too deep.
 * Clinic keeps start-up's log in errors, and its Generic and ScriptOf helpers reach the generic
 * object wrapped by a forwarding kind to read its script states. Bad content is checked through
 * log text, while the player's output stays empty.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/forwarding_object.h"
#include "engine/global_lookups.h"
#include "engine/kinds/button_object.h"
#include "engine/kinds/patient_object.h"
#include "engine/kinds/tool_object.h"
#include "engine/object_creation.h"
#include "engine/preferences.h"
#include "engine/script_state.h"
#include "logic/game_logic_layer.h"
#include "logic/screen_object.h"
#include "media/sound/sound_state.h"
#include "shell/start_game.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

using testing::TestGame;
using Lines = std::vector<ScriptLine>;

// The clinic fixture started as a game: its global lists are filled as start-up fills them.
struct Clinic : TestGame {
    std::string errors;
    Clinic() {
        folder.CopyFixture("clinic");
        StartGame(context);
        // Taking the log here empties it, so later TakeLog calls return only what each test itself
        // caused.
        errors = TakeLog();
    }
    // Yields null for an object that is not a ForwardingObject; otherwise the wrapped generic
    // object, which holds the script states.
    std::shared_ptr<GenericGameObject> Generic(const GameObjectPtr& object) {
        auto forwarding = std::dynamic_pointer_cast<ForwardingObject>(object);
        return forwarding ? forwarding->Inner() : nullptr;
    }
    // An object without a script of that name gives an empty list instead of failing.
    Lines ScriptOf(const GameObjectPtr& object, const std::string& name) {
        auto* script = Generic(object)->ScriptStates().Find(name);
        return script ? (*script)->Lines() : Lines{};
    }
};

TEST(ObjectLoading, GlobalObjectsAreBuiltByKindWithTheirSoundsAndScripts) {
    Clinic clinic;
    auto& globals = *clinic.context.GlobalObjects;
    ASSERT_EQ(globals.Count(), 3u);  // the "playareasquare" header builds nothing
    EXPECT_EQ(globals.Entries()[0].key, "doctor");
    EXPECT_EQ(globals.Entries()[2].key, "exitspot");  // hotspots come after the game objects
    EXPECT_NE(clinic.errors.find("square.txt line 1: type word 'playareasquare' names no object kind"),
              std::string::npos)
        << clinic.errors;
    EXPECT_EQ(clinic.TakeOutput(), "");  // nothing the player would see

    // The registry key is lower case, so this lookup shows that names match without regard to
    // case.
    auto doctor = GetGlobalObject(clinic.context, "DOCTOR");
    ASSERT_TRUE(std::dynamic_pointer_cast<PatientObject>(doctor));
    EXPECT_EQ(doctor->Parent().logic.lock(), clinic.context.TheLogicLayer);
    EXPECT_EQ(doctor->xpos(), 5);
    EXPECT_EQ(doctor->ypos(), 7);
    EXPECT_EQ(doctor->width(), 800);  // no frames: the whole screen
    EXPECT_EQ(doctor->height(), 600);
    ASSERT_TRUE(doctor->GetDShowObj());

    auto talk = doctor->QuerySoundState("talk");
    ASSERT_TRUE(talk);
    EXPECT_EQ(talk->Sound, clinic.context.GamePath + "\\Info\\GlobalReferences\\sounds\\doctortalk.wma");
    EXPECT_TRUE(talk->DoWeLoop);
    EXPECT_FALSE(talk->Loaded());  // "load_now" preloads only a file that is there
    auto hello = GetGlobalSoundState(clinic.context, "hello");
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->Sound, clinic.context.GamePath + "\\Info\\GlobalReferences\\sounds\\hello.wma");
    EXPECT_EQ(doctor->QuerySoundState("greet"), hello);  // stored under the record's name, shared
    EXPECT_EQ(doctor->QuerySoundState("hello"), hello);  // stored under the global sound's own name

    // Each ScriptLine pairs a line-number field with its text; the object's own script leaves the
    // number field empty.
    EXPECT_EQ(clinic.ScriptOf(doctor, "doctortalk"),
              (Lines{{"", "begin"}, {"", "mtp hello"}, {"", "mtp bye"}, {"", "change talk"}, {"", "end"}}));
    auto* wave = clinic.Generic(doctor)->ScriptStates().Find("wave");
    ASSERT_TRUE(wave);
    // The object holds the very instance the global registry holds, so pointer equality holds, not
    // just equal lines.
    EXPECT_EQ(*wave, GetGlobalScriptState(clinic.context, "wave"));
    // Global scripts number their own lines; the subscript line still counts.
    EXPECT_EQ((*wave)->Lines(),
              (Lines{{"1", "begin"}, {"", "mtp hello"}, {"3", "change waving"}, {"4", "end"}}));

    auto scalpel = GetGlobalObject(clinic.context, "scalpeltool");
    ASSERT_TRUE(std::dynamic_pointer_cast<ToolObject>(scalpel));
    EXPECT_FALSE(scalpel->Visible());
    EXPECT_EQ(clinic.ScriptOf(scalpel, "toolclick"),
              (Lines{{"", "mtp cut"}}));  // root name and type directives
    auto exitspot = GetGlobalObject(clinic.context, "exitspot");
    ASSERT_TRUE(std::dynamic_pointer_cast<ButtonObject>(exitspot));  // "BUTTON" in capitals
    EXPECT_EQ(exitspot->xpos(), 700);
}

TEST(ObjectLoading, AScreenLoadsItsChildrenWithTheirLinePreferences) {
    Clinic clinic;
    // The screen gets the logic layer as parent, as a top-level screen would.
    auto lobby =
        CreateGameObject(clinic.context, clinic.context.GamePath + "\\Info\\Floor1\\lobby\\lobbyobj.txt",
                         ParentRef::Of(clinic.context.TheLogicLayer));
    const std::string errors = clinic.TakeLog();
    ASSERT_TRUE(std::dynamic_pointer_cast<ScreenObject>(lobby));  // "HALL"
    // Children keep the order of their lines in the children file, so they are checked by index.
    const auto children = lobby->Children().Snapshot();
    ASSERT_EQ(children.size(), 4u);  // the square and the unknown global are skipped

    auto doctor = GetGlobalObject(clinic.context, "doctor");
    EXPECT_EQ(children[0], doctor);  // the registry's own instance
    EXPECT_EQ(doctor->xpos(), 100);
    EXPECT_EQ(doctor->Parent().logic.lock(), clinic.context.TheLogicLayer);  // until the screen turns it on

    auto nurse = children[1];
    EXPECT_EQ(nurse->ObjectName(), "nurse");  // found through <PreviousDirectory>
    EXPECT_EQ(nurse->xpos(), 300);            // its own preferences first
    EXPECT_EQ(nurse->ypos(), 40);             // then the line's
    EXPECT_FALSE(nurse->Visible());           // the line's "visible_off" decides
    EXPECT_EQ(nurse->Parent().object.lock(), lobby);

    auto sign = children[2];
    EXPECT_EQ(sign->ObjectName(), "sign");  // <ObjectName> of the screen: lobbysign.txt
    EXPECT_EQ(sign->xpos(), 0);             // "xpos_12a" is not a number
    EXPECT_TRUE(sign->Visible());
    // The bad word is reported with its file and line, and loading still goes on with the rest of
    // the screen.
    EXPECT_NE(errors.find("lobbysign.txt line 9: 'xpos_12a'"), std::string::npos) << errors;
    EXPECT_NE(errors.find("square.txt line 1: type word"), std::string::npos);

    EXPECT_EQ(children[3], GetGlobalObject(clinic.context, "scalpeltool"));
    EXPECT_TRUE(children[3]->Visible());  // a line without "visible" makes it visible again

    // TurnOn moves the global doctor under the screen; the release that follows must leave its
    // position and registry entry as they were.
    lobby->TurnOn();
    EXPECT_EQ(doctor->Parent().object.lock(), lobby);
    lobby->TurnOff();
    lobby->Release(false);
    EXPECT_EQ(doctor->xpos(), 100);  // a global child survives the screen's release
    EXPECT_TRUE(clinic.context.GlobalObjects->Contains("doctor"));
}

TEST(ObjectLoading, DirectoryAndNameDirectivesOfAnObject) {
    TestGame game;
    // The data file sits in Floor1\lobby, which becomes <CurrentDirectory>, so <PreviousDirectory>
    // is Floor1.
    game.folder.Write("Info/Floor1/lobby/data.txt", "nothing\nnothing\nnothing\nnothing\n");
    auto load = [&](const std::string& name, const std::string& type) {
        auto object = std::make_shared<ButtonObject>(game.context);
        LoadRequest request;
        request.objName = name;
        request.objType = type;
        request.dataFileName = game.context.GamePath + "\\Info\\Floor1\\lobby\\data.txt";
        request.childrenFile = "nothing";
        request.derivedObject = object;
        object->LoadObject(request);
        return object;
    };
    // Name nurse and type patient: <ObjectName> gives nurse and <objecttype> gives patient, the
    // directive word itself matched without case.
    auto nurse = load("nurse", "patient");
    struct Case {
        const char* reference;
        const char* expected;
    } cases[] = {
        {"<PreviousDirectory>\\pics\\x.bmp", "\\Info\\Floor1\\pics\\x.bmp"},
        {"<GlobalDirectory>\\sounds\\<ObjectName>.wav", "\\Info\\GlobalReferences\\sounds\\nurse.wav"},
        {"<CurrentDirectory>\\<objecttype>s.txt", "\\Info\\Floor1\\lobby\\patients.txt"},
        {"\\x\\<ObjectName><ObjectType>.txt", "\\x\\nurse<ObjectType>.txt"},  // only one name directive
        {"nothing", "nothing"},
    };
    // Results leave off the game path and start at \Info, although the data file was given with
    // the game path in front.
    for (const auto& c : cases)
        EXPECT_EQ(nurse->LoadCurrentDirectory(c.reference), c.expected) << c.reference;
    // With name scalpeltool, <RootObjectName> resolves to scalpel.
    EXPECT_EQ(
        load("scalpeltool", "tool")->LoadCurrentDirectory("<CurrentDirectory>\\<RootObjectName>\\a.txt"),
        "\\Info\\Floor1\\lobby\\scalpel\\a.txt");
    EXPECT_EQ(RootObjectName("toolbox"), "box");
    EXPECT_EQ(RootObjectName("objectcursor"), "");
    EXPECT_EQ(RootObjectName("ScalpelObject"), "Scalpel");
}

// Records what preferences ask of an object.
class PreferenceProbe : public ForwardingObject {
  public:
    using ForwardingObject::ForwardingObject;
    // Hands the state back unchanged; only the order of the calls matters to the test.
    std::string ProcessState(const std::string& state) override {
        calls.push_back("state " + state);
        return state;
    }
    void HandleMessage(std::string& message, const GameObjectPtr&, bool, bool&) override {
        calls.push_back("message " + message);
    }
    std::vector<std::string> calls;
};

TEST(ObjectLoading, PreferencesSetPositionVisibilityAndStates) {
    TestGame game;
    // Each case gives the preference words, the visibility before, the calls expected in order,
    // and the position and visibility after.
    struct Case {
        const char* preferences;
        bool visibleBefore;
        std::vector<std::string> calls;
        int16_t x, y;
        bool visibleAfter;
    } cases[] = {
        {"state_talk runstate_wave xpos_120", false, {"state talk", "message runstate_wave"}, 120, 0, true},
        {"", false, {"state default"}, 0, 0, true},
        {"visible_maybe", false, {"state default"}, 0, 0, false},  // given, so not made visible
        {"VISIBLE_OFF ypos_-20 state_a state_b", true, {"state b"}, 0, -20, false},
        {"xpos ypos_70000 depth_3 colour_red stray", true, {"state default"}, 0, 0, true},
    };
    // Worked cases: without a state word the default state is still asked for; of state_a and
    // state_b only b is; no visible word makes the object visible, while visible_maybe, which is
    // given, leaves it hidden; a bare xpos, ypos_70000 (outside int16_t) and unknown words change
    // nothing.
    for (const auto& c : cases) {
        // A fresh probe for each case, so calls start empty and the position at zero.
        PreferenceProbe probe(game.context);
        probe.SetVisible(c.visibleBefore);
        ApplyPreferences(probe, c.preferences, {game.context.log, "test.txt", 9});
        // Draining the log keeps one case's warnings out of the next.
        game.TakeLog();
        EXPECT_EQ(probe.calls, c.calls) << c.preferences;
        EXPECT_EQ(probe.xpos(), c.x) << c.preferences;
        EXPECT_EQ(probe.ypos(), c.y) << c.preferences;
        EXPECT_EQ(probe.Visible(), c.visibleAfter) << c.preferences;
    }
}

TEST(ObjectLoading, HeadersThatBuildNothing) {
    TestGame game;
    game.folder.Write("Info/short.txt", "button\nshort\n0\n");
    // The header is complete, but spaceship names no object kind.
    game.folder.Write("Info/odd.txt", "spaceship\nodd\n0\n0\n0\n0\nnothing\nnothing\n\n");
    EXPECT_FALSE(CreateGameObject(game.context, game.context.GamePath + "\\Info\\short.txt", {}));
    EXPECT_FALSE(CreateGameObject(game.context, game.context.GamePath + "\\Info\\odd.txt", {}));
    const std::string errors = game.TakeLog();
    EXPECT_NE(errors.find("short.txt line 3: the header ends"), std::string::npos) << errors;
    EXPECT_NE(errors.find("odd.txt line 1: type word 'spaceship'"), std::string::npos) << errors;
    // A missing file is reported on the output, not in the log.
    EXPECT_FALSE(CreateGameObject(game.context, game.context.GamePath + "\\Info\\none.txt", {}));
    EXPECT_NE(game.TakeOutput().find("none.txt not found"), std::string::npos);
}

}  // namespace
}  // namespace pellavan

namespace pellavan {
namespace {

TEST(ObjectLoading, AnObjectNamingItselfAsChildIsLeftOut) {
    TestGame game;
    // a lists b, whose children file names a again in capitals; the path comparison ignores case,
    // so the second load of a is refused while a is still loading.
    game.folder.Write("Info/a.txt", "hall\na\n0\n0\n0\n0\nnothing\n<CurrentDirectory>\\achildren.txt\n\n");
    game.folder.Write("Info/achildren.txt", "\\Info\\b.txt\n");
    game.folder.Write("Info/b.txt", "button\nb\n0\n0\n0\n0\nnothing\n<CurrentDirectory>\\bchildren.txt\n\n");
    game.folder.Write("Info/bchildren.txt", "\\INFO\\A.TXT\n");
    auto a = CreateGameObject(game.context, game.context.GamePath + "\\Info\\a.txt", {});
    const std::string errors = game.TakeLog();
    ASSERT_TRUE(a);
    ASSERT_EQ(a->Children().Count(), 1u);
    EXPECT_EQ(a->Children().Snapshot()[0]->Children().Count(), 0u);
    EXPECT_NE(errors.find("A.TXT: the object is already being loaded"), std::string::npos) << errors;
    // The set of headers being loaded is emptied again once loading ends, refusal and all.
    EXPECT_TRUE(game.context.LoadingHeaders.empty());
}

TEST(ObjectLoading, NestingDeeperThanTheLimitIsLeftOutWithOneWarning) {
    TestGame game;
    // Each object names "itself" one folder further down and up again: a new path, the same file, so only a
    // depth limit ends the chain.
    game.folder.Write("Info/sub/keep.txt", "");
    game.folder.Write(
        "Info/n.txt",
        "button\nn\n0\n0\n0\n0\n<CurrentDirectory>\\data.txt\n<CurrentDirectory>\\kids.txt\n\n");
    game.folder.Write("Info/data.txt", "nothing\nnothing\nnothing\nnothing\n");
    // sub\..\n.txt names n.txt by a path that grows each time; keep.txt makes the sub folder exist
    // so each such path resolves.
    game.folder.Write("Info/kids.txt", "<CurrentDirectory>\\sub\\..\\n.txt\n");
    auto root = CreateGameObject(game.context, game.context.GamePath + "\\Info\\n.txt", {});
    const std::string errors = game.TakeLog();
    ASSERT_TRUE(root);
    size_t depth = 1;
    // Follows first children down to count the levels, the root counting as one.
    for (auto at = root; at->Children().Count() > 0; at = at->Children().Snapshot()[0]) ++depth;
    EXPECT_EQ(depth, kDeepestNesting);
    const std::string warning = "n.txt: the object would be nested more than " +
                                std::to_string(kDeepestNesting) + " deep; it is left out\n";
    // The warning must be the last text in the log and its only line, however deep the chain tried
    // to go.
    ASSERT_GE(errors.size(), warning.size()) << errors.substr(0, 500);
    EXPECT_EQ(errors.substr(errors.size() - warning.size()), warning) << errors.substr(0, 500);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors.substr(0, 500);
    EXPECT_EQ(game.TakeOutput(), "");
    root->Release(true);
}

}  // namespace
}  // namespace pellavan
