/*
 * Tests that ScreenKeeper finds screens by name whatever their case and keeps one cached object
 * per screen. Once five are cached, building another drops the screen released longest ago,
 * skipping "tools" and "cursors", and keeps its memento. The Screens fixture writes a header file
 * for each screen and a list file, then initializes the keeper from that list. Visit shows a
 * screen and releases it so it may be dropped. Screens of type "subgame" and the one named
 * "tutorialone" are built anew on every request and never cached or saved. A second fixture checks
 * how a hall's random-hotspot line places a global object among its children.
 */
#include "logic/screen_keeper.h"

#include <gtest/gtest.h>

#include "engine/global_lookups.h"
#include "engine/object_creation.h"
#include "logic/game_logic_layer.h"
#include "logic/screen_object.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

// A game folder registering the given screens, each a "hall" (or the given type) without files of its own.
struct Screens : testing::TestGame {
    std::shared_ptr<GameLogicLayer> layer = std::make_shared<GameLogicLayer>(context);
    ScreenKeeper keeper{context};

    // Each header holds the type, the name, four zeros, two "nothing" entries and a blank line;
    // the list names each header by a backslash path from the game folder.
    explicit Screens(std::initializer_list<std::pair<const char*, const char*>> screens) {
        std::string list;
        for (const auto& [name, type] : screens) {
            folder.Write(std::string("Info/screens/") + name + ".txt",
                         std::string(type) + "\n" + name + "\n0\n0\n0\n0\nnothing\nnothing\n\n");
            list += std::string("\\Info\\screens\\") + name + ".txt\n";
        }
        folder.Write("Info/screens.txt", list);
        // The files must exist before this call. The layer passed here becomes each screen's
        // parent logic, as the first test checks.
        keeper.InitializeScreenKeeper("\\Info\\screens.txt", layer);
    }
    // Shows a screen and lets it go, as the logic layer does when the player moves on.
    GameObjectPtr Visit(const char* name) {
        auto screen = keeper.GetScreen(name);
        // A screen that is shown but never released cannot be dropped: with none released the
        // cache simply grows, as the six-screen test shows.
        keeper.FreeToReleaseScreen(screen);
        return screen;
    }
    bool Cached(const char* name) const { return keeper.Cache().Contains(name); }
};

TEST(ScreenKeeper, TheSameScreenTwiceIsTheSameObject) {
    Screens game({{"lobby", "hall"}, {"ward", "overlay"}});
    // Upper case still finds "lobby"; the second request with lower case must return this same
    // object.
    auto lobby = game.keeper.GetScreen("LOBBY");
    ASSERT_TRUE(std::dynamic_pointer_cast<ScreenObject>(lobby));
    EXPECT_EQ(game.keeper.GetScreen("lobby"), lobby);
    EXPECT_EQ(lobby->Parent().logic.lock(), game.layer);
    // A name missing from the list gives a null pointer rather than a screen.
    EXPECT_FALSE(game.keeper.GetScreen("attic"));
    EXPECT_TRUE(game.keeper.DoesScreenExist("Ward"));
    EXPECT_FALSE(game.keeper.DoesScreenExist("attic"));
}

TEST(ScreenKeeper, ASixthScreenDropsTheOldestReleasedOneButNeverTheLayers) {
    Screens game({{"tools", "hall"},
                  {"cursors", "hall"},
                  {"a", "hall"},
                  {"b", "hall"},
                  {"c", "hall"},
                  {"d", "hall"},
                  {"e", "hall"}});
    game.Visit("tools");  // released, and the oldest, but never dropped
    game.Visit("cursors");
    auto a = game.Visit("a");
    game.Visit("b");
    game.keeper.GetScreen("c");  // shown, not released
    // Here tools, cursors, a and b are released and c is only shown, which makes five entries.
    EXPECT_EQ(game.keeper.Cache().Count(), 5u);
    // With five cached, d evicts one: tools and cursors are skipped, so a, the next oldest
    // released screen, goes.
    game.keeper.GetScreen("d");
    EXPECT_FALSE(game.Cached("a"));  // the oldest released screen that is not a layer
    EXPECT_TRUE(game.Cached("tools") && game.Cached("cursors") && game.Cached("b") && game.Cached("c"));
    EXPECT_TRUE(game.keeper.Mementos().Contains("a"));  // its memento was kept
    // Rebuilding a with five cached (tools, cursors, b, c, d) evicts b in turn.
    auto again = game.keeper.GetScreen("a");
    EXPECT_NE(again, a);  // built anew from its header
    EXPECT_FALSE(game.Cached("b"));
}

TEST(ScreenKeeper, TheOldestReleasedScreenIsDroppedNotTheFirstInTheCache) {
    Screens game({{"a", "hall"}, {"b", "hall"}, {"c", "hall"}, {"d", "hall"}, {"e", "hall"}, {"f", "hall"}});
    for (const char* name : {"a", "b", "c", "d", "e"}) game.Visit(name);
    // Releasing a again makes it the newest release, so b is the oldest one when f arrives.
    game.Visit("a");  // first in the cache, but now the youngest
    game.keeper.GetScreen("f");
    EXPECT_TRUE(game.Cached("a"));
    EXPECT_FALSE(game.Cached("b"));
    EXPECT_TRUE(game.Cached("c") && game.Cached("d") && game.Cached("e") && game.Cached("f"));
}

TEST(ScreenKeeper, WithNothingReleasedTheCacheGrows) {
    Screens game({{"a", "hall"}, {"b", "hall"}, {"c", "hall"}, {"d", "hall"}, {"e", "hall"}, {"f", "hall"}});
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) game.keeper.GetScreen(name);
    EXPECT_EQ(game.keeper.Cache().Count(), 6u);
}

TEST(ScreenKeeper, SubgamesAndTutorialsAreBuiltFreshAndNeverKept) {
    Screens game({{"race", "subgame"}, {"tutorialone", "hall"}});
    auto race = game.keeper.GetScreen("race");
    ASSERT_TRUE(race);
    EXPECT_NE(game.keeper.GetScreen("race"), race);
    auto tutorial = game.keeper.GetScreen("tutorialone");
    EXPECT_NE(game.keeper.GetScreen("tutorialone"), tutorial);
    EXPECT_EQ(game.keeper.Cache().Count(), 0u);
    // Saving a screen that is never kept stores no memento.
    game.keeper.SaveScreen(tutorial);
    EXPECT_TRUE(game.keeper.Mementos().Empty());
}

// A hall whose data file adds the global hotspot "lift" at random (the only name), and which lists a door.
struct HallWithRandomLift : testing::TestGame {
    HallWithRandomLift() {
        // The global-object table starts out empty and must be created before "lift" is added.
        context.GlobalObjects.emplace();
        folder.Write("Info/spot.txt", "button\nlift\n0\n0\n0\n0\nnothing\nnothing\n\n");
        context.GlobalObjects->Add("lift",
                                   CreateGameObject(context, context.GamePath + "\\Info\\spot.txt", {}));
        folder.Write(
            "Info/hall.txt",
            "hall\nhall\n0\n0\n0\n0\n<CurrentDirectory>\\data.txt\n<CurrentDirectory>\\kids.txt\n\n");
        // With a single name after the prefix, the pick cannot depend on the seed, so three seeds
        // are enough to check it.
        folder.Write("Info/data.txt", "nothing\nnothing\nnothing\nnothing\nrandomhotspot_lift\n");
        folder.Write("Info/door.txt", "button\ndoor\n0\n0\n0\n0\nnothing\nnothing\n\n");
        folder.Write("Info/kids.txt", "<CurrentDirectory>\\door.txt\n");
    }
    GameObjectPtr LoadHall() { return CreateGameObject(context, context.GamePath + "\\Info\\hall.txt", {}); }
};

TEST(ScreenObject, ARandomHotspotLineWithOneNameAddsThatHotspotFirst) {
    HallWithRandomLift game;
    for (uint64_t seed : {1u, 2u, 3u}) {
        game.context.SeedOverride = seed;
        auto hall = game.LoadHall();
        const auto children = hall->Children().Snapshot();
        ASSERT_EQ(children.size(), 2u);
        EXPECT_EQ(children[0], GetGlobalObject(game.context, "lift"));
        hall->Release(false);
    }
}

TEST(ScreenObject, TheRandomHotspotIsFoundByItsName) {
    HallWithRandomLift game;
    auto hall = game.LoadHall();
    auto send = [&](std::string message) {
        bool isValid = false;
        hall->HandleMessage(message, nullptr, false, isValid);
    };
    // The hotspot is matched whatever its case, and since it is already a child, adding it again
    // leaves the count at two.
    send("addglobalobj_LIFT");
    EXPECT_EQ(hall->Children().Count(), 2u);
    // Removal by name takes out only the lift, so the door listed in kids.txt remains.
    send("removeobj_lift");
    ASSERT_EQ(hall->Children().Count(), 1u);
    EXPECT_EQ(hall->Children().Snapshot()[0]->ObjectName(), "door");
    hall->Release(false);
}

}  // namespace
}  // namespace pellavan
