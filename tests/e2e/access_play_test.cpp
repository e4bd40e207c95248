#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/tour/puzzle_moves.h"
#include "e2e/demo_player.h"
#include "games/arcade/play_area_object.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

using testing::Brightness;
using testing::Seen;
using testing::TempFolder;

Options AccessOptions(bool captions, bool keys) {
    Options options = HeadlessOptions("", 1, true);
    options.captions = captions;
    options.keys = keys;
    return options;
}

constexpr int kMostTabs = 200;

// Presses Tab until the highlight is on the `nth` thing of the object `name` (its regions are read one after
// the other), or throws when Tab never gets there.
void Choose(DemoPlayer& player, const std::string& name, int nth = 0) {
    for (int tab = 0; tab < kMostTabs; ++tab) {
        player.Look();
        if (player.View().focus == name) {
            for (int i = 0; i < nth; ++i) player.Do("key tab");
            return;
        }
        player.Do("key tab");
    }
    Require(false, "Tab never reaches " + name + " on " + player.Screen());
}

// Chooses a thing with Tab and clicks it with Space, then lets the game answer for `ms`.
void PressOn(DemoPlayer& player, const std::string& name, int nth = 0, int ms = 500) {
    Choose(player, name, nth);
    player.Do("key space");
    player.Wait(ms);
    player.Look();
}

// The hint the doctor gives in the hall shows its words while it is said, and they go when it ends; without
// captions nothing shows, and with them the band is there on every back-end.
TEST(AccessPlay, AHintsCaptionComesAndGoesWithItsSound) {
    const std::string hint =
        "Welcome to the hospital! First, visit the tool room to get your doctor tools. Then "
        "help our bunny in the patient room.";
    for (const char* backend : {"directdraw", "gdi", "direct3d"}) {
        SCOPED_TRACE(backend);
        TempFolder folder;
        folder.CopyDemoGame();
        Options options = AccessOptions(true, false);
        options.backend = backend;
        DemoPlayer player(folder.Path(), options);
        player.Wait(500);
        player.Look();
        EXPECT_EQ(player.View().caption, "Welcome to Happy Hospital! Click anywhere to play.");
        player.ClickOn("playbadge");
        ASSERT_EQ(player.Screen(), "floor1hall1");
        EXPECT_EQ(player.View().caption, hint);
        EXPECT_EQ(player.GlobalState("doctor"), "helpmedicalbook");
        auto speaking = [&] {
            return player.View().Find("doctor")->line.find(" playing=1") != std::string::npos;
        };
        EXPECT_TRUE(speaking());
        // The band: dark along the bottom, with white words in it.
        const Frame& shown = player.Shown();
        const long long band = Brightness(shown, 0, 520, 800, 600);
        EXPECT_LT(band, 800LL * 80 * 3 * 80) << "a dark band";
        EXPECT_GT(band, 800LL * 80 * 3 * 20) << "with words in it";
        if (std::string(backend) == "directdraw") player.Shot(::testing::TempDir() + "access-caption.png");
        ASSERT_TRUE(player.WaitUntil(
            [&] {
                player.Look();
                return player.View().caption == "-";
            },
            20000));
        EXPECT_FALSE(speaking()) << "the words go with the sound, not before";
    }
    TempFolder folder;
    folder.CopyDemoGame();
    DemoPlayer quiet(folder.Path(), AccessOptions(false, false));
    quiet.Wait(500);
    quiet.ClickOn("playbadge");
    EXPECT_EQ(quiet.GlobalState("doctor"), "helpmedicalbook");
    EXPECT_EQ(quiet.View().caption, "-");
    EXPECT_EQ(quiet.View().focus, "-");
}

// Tab walks the hall's things top to bottom, left to right, and round again; Shift+Tab walks back; Space on
// the tool-room door does what a click on it does.
TEST(AccessPlay, TabWalksTheHallInReadingOrderAndSpaceOpensTheDoor) {
    TempFolder folder;
    folder.CopyDemoGame();
    DemoPlayer player(folder.Path(), AccessOptions(false, true));
    player.Wait(500);
    PressOn(player, "playbadge");
    ASSERT_EQ(player.Screen(), "floor1hall1");
    EXPECT_EQ(player.View().focus, "-") << "a new screen starts with nothing highlighted";
    std::vector<std::string> walked;
    for (int i = 0; i < 7; ++i) {
        player.Do("key tab");
        player.Look();
        walked.push_back(player.View().focus);
    }
    // The room's things, then the tray's hand at the bottom, and round again.
    const std::vector<std::string> expected = {"quit1",  "elevatorhotspot", "patientdoor", "tooldoor",
                                               "doctor", "handtool",        "quit1"};
    EXPECT_EQ(walked, expected);
    player.Do("key shift+tab");
    player.Do("key left");
    player.Do("key shift+tab");
    player.Look();
    EXPECT_EQ(player.View().focus, "tooldoor");
    player.Do("key enter");
    player.Wait(500);
    player.Look();

    TempFolder mouseFolder;
    mouseFolder.CopyDemoGame();
    DemoPlayer mouse(mouseFolder.Path(), AccessOptions(false, false));
    mouse.Wait(500);
    mouse.ClickOn("playbadge");
    mouse.ClickOn("tooldoor");
    EXPECT_EQ(player.Screen(), mouse.Screen());
    EXPECT_EQ(player.Screen(), "emptyroom1");
}

// The first floor as the mouse walkthrough plays it, with Tab, Space and Enter only: two tools from the tool
// room, each from the tray onto the bunny's tummy and arm (the bunny's regions are things of their own:
// head, arm, tummy), back through the elevator, and the exit question answered.
TEST(AccessPlay, TheWholeFirstFloorIsPlayedWithKeysOnly) {
    TempFolder folder;
    folder.CopyDemoGame();
    DemoPlayer player(folder.Path(), AccessOptions(false, true));
    player.Wait(500);
    PressOn(player, "playbadge");
    PressOn(player, "tooldoor", 0, 6000);
    ASSERT_EQ(player.Screen(), "emptyroom1");
    PressOn(player, "stethoscope", 0, 6500);
    PressOn(player, "bandage", 0, 1500);
    EXPECT_EQ(player.Cursor(), "bandage");
    PressOn(player, "backarrow");
    ASSERT_EQ(player.Screen(), "floor1hall1");
    PressOn(player, "patientdoor", 0, 8000);
    ASSERT_EQ(player.Screen(), "patientroomdoor1");
    PressOn(player, "stethoscopetool");
    EXPECT_EQ(player.Cursor(), "stethoscope");
    PressOn(player, "bunny", 2, 7500);
    PressOn(player, "bandagetool");
    PressOn(player, "bunny", 1, 300);
    player.Look();
    const auto bunny = player.View().Find("bunny");
    ASSERT_TRUE(bunny);
    EXPECT_EQ(bunny->state, "better2");
    EXPECT_NE(player.View().logic.find("floordone=1"), std::string::npos);
    player.Wait(5000);
    PressOn(player, "backarrow", 0, 6500);
    PressOn(player, "elevatorhotspot", 0, 6000);
    ASSERT_EQ(player.Screen(), "elevator");
    PressOn(player, "floor1button");
    EXPECT_EQ(player.Screen(), "floor1hall1");
    // Escape asks; in the question only its own buttons are things, and the first one, Yes, ends the game.
    player.Do("key esc");
    player.Wait(100);
    std::set<std::string> things;
    for (int i = 0; i < 6; ++i) {
        player.Do("key tab");
        player.Look();
        things.insert(player.View().focus);
    }
    EXPECT_EQ(things.count("doctor"), 0u) << "the room behind the question is not reachable";
    EXPECT_EQ(things.count("quit1"), 0u);
}

// A gamepad's A clicks where its D-pad took the pointer, or the highlight with keyboard play on; B is Escape;
// a tap clicks where it lands.
TEST(AccessPlay, AGamepadsAAndATapActAsClicks) {
    TempFolder folder;
    folder.CopyDemoGame();
    {
        DemoPlayer player(folder.Path(), AccessOptions(false, false));
        player.Wait(500);
        const auto badge = player.Find("playbadge");
        ASSERT_TRUE(badge);
        // The pointer is put just left of the badge's middle; one D-pad step right and A.
        player.Move(badge->screenX + badge->w / 2 - 40, badge->screenY + badge->h / 2);
        player.Do("pad right");
        player.Do("pad a");
        player.Wait(500);
        player.Look();
        EXPECT_EQ(player.Screen(), "floor1hall1");
        player.Do("pad b");
        player.Wait(100);
        player.Look();
        EXPECT_NE(player.View().logic.find("exitdialog=1"), std::string::npos);
    }
    {
        DemoPlayer player(folder.Path(), AccessOptions(false, true));
        player.Wait(500);
        for (int i = 0; i < kMostTabs && player.View().focus != "playbadge"; ++i) {
            player.Do("pad right");
            player.Look();
        }
        ASSERT_EQ(player.View().focus, "playbadge");
        player.Do("pad a");
        player.Wait(500);
        player.Look();
        EXPECT_EQ(player.Screen(), "floor1hall1");
    }
    {
        DemoPlayer player(folder.Path(), AccessOptions(false, false));
        player.Wait(500);
        const auto door = player.Find("playbadge");
        ASSERT_TRUE(door);
        player.Do("touch " + std::to_string(door->screenX + door->w / 2) + " " +
                  std::to_string(door->screenY + door->h / 2));
        player.Wait(500);
        player.Look();
        EXPECT_EQ(player.Screen(), "floor1hall1");
    }
}

// The Access window of the options turns keyboard play and scanning on for good: Access.txt keeps it, the
// game starts with it, and scanning moves the highlight by itself at the speed chosen.
TEST(AccessPlay, TheAccessWindowKeepsItsChoicesForTheGame) {
    TempFolder folder;
    folder.CopyDemoGame();
    folder.Write("DialogMode.txt", "On\r\n");  // the age question has been asked
    {
        DemoPlayer player(folder.Path(), HeadlessOptions("", 1, false));
        player.Do("ui PellavanPrompt options");
        player.Do("ui frmOptionsMenu access");
        player.Look();
        EXPECT_EQ(player.View().WindowField("frmAccess", "visible"), "1");
        EXPECT_EQ(player.View().WindowField("frmOptionsMenu", "visible"), "0");
        EXPECT_EQ(player.View().WindowField("frmAccess", "optCaptionsOff"), "1");
        EXPECT_EQ(player.View().WindowField("frmAccess", "optScan2s"), "1");
        for (const char* control : {"optCaptionsOn", "optScanOn", "optScan3s"})
            player.Do(std::string("ui frmAccess ") + control);
        player.Do("ui frmAccess ok");
        player.Look();
        EXPECT_EQ(player.View().WindowField("frmAccess", "visible"), "0");
        EXPECT_EQ(player.View().WindowField("frmOptionsMenu", "visible"), "1");
    }
    EXPECT_EQ(folder.Read("Access.txt"), "Captions=On\r\nKeys=Off\r\nScan=On\r\nScanSeconds=3\r\n");
    DemoPlayer player(folder.Path(), HeadlessOptions("", 1, true));
    player.Wait(500);
    player.ClickOn("playbadge");
    ASSERT_EQ(player.Screen(), "floor1hall1");
    EXPECT_NE(player.View().logic.find("access captions=1 keys=0 scan=1 focus="), std::string::npos);
    // Every half second for six seconds: the highlight moves at 3 and 6 seconds of play, and only then.
    std::vector<std::string> seen{player.View().focus};
    for (int step = 0; step < 12; ++step) {
        player.Wait(500);
        player.Look();
        if (player.View().focus != seen.back()) seen.push_back(player.View().focus);
    }
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NE(seen[2], "-");
}

// The germ game with keys only: Tab into the play area, whose sweep of 80 x 80 squares the arrows step the
// pointer through, and Space on a square whose middle a germ covers, where no healthy cell or button is.
TEST(AccessPlay, AnArcadeGameIsWonWithKeysOnly) {
    TempFolder folder;
    folder.CopyDemoGame();
    DemoPlayer player(folder.Path(), AccessOptions(false, true));
    player.Wait(500);
    PressOn(player, "playbadge");
    PressOn(player, "elevatorhotspot");
    PressOn(player, "floor2button");
    PressOn(player, "puppydoor");
    PressOn(player, "gamebutton");
    ASSERT_EQ(player.Screen(), "germgame");
    PressOn(player, "Play1");
    const auto area = player.Area();
    ASSERT_TRUE(area);
    const int step = PlayAreaObject::kSweepStep;
    const int columns = (area->w + step - 1) / step, rows = (area->h + step - 1) / step;
    Choose(player, area->name);
    int at = 0;  // the square the sweep is on, row by row
    for (int look = 0; look < 3000 && player.Screen() == "germgame"; ++look) {
        std::optional<int> target;
        for (const Seen& germ : player.Cells()) {
            if (germ.type != "bad" || germ.state != "default") continue;
            for (int square = 0; square < columns * rows && !target; ++square) {
                const int x = area->screenX + square % columns * step + step / 2;
                const int y = area->screenY + square / columns * step + step / 2;
                const bool near = std::abs(x - germ.CentreX()) < 16 && std::abs(y - germ.CentreY()) < 16;
                bool alone = true;
                for (const Seen& other : player.CellsAndControls())
                    if (other.name != germ.name && other.Holds(x, y)) alone = false;
                if (near && alone) target = square;
            }
        }
        if (target) {
            for (; at < *target; ++at) player.Do("key right");
            for (; at > *target; --at) player.Do("key left");
            player.Do("key space");
        }
        player.Wait(40);
        player.Look();
    }
    player.Wait(500);
    player.Look();
    ASSERT_EQ(player.Screen(), "floor2room1");
    EXPECT_EQ(player.View().Find("puppy")->state, "better");
}

// A finger dragged on the puzzle board takes the piece it was put down on to where it is lifted.
TEST(AccessPlay, AFingersDragMovesAPuzzlePiece) {
    TempFolder folder;
    folder.CopyDemoGame();
    DemoPlayer player(folder.Path(), AccessOptions(false, false));
    player.Wait(500);
    for (const char* name : {"playbadge", "elevatorhotspot", "floor3button", "machine"}) player.ClickOn(name);
    ASSERT_EQ(player.Screen(), "floor3machine");
    player.Look();
    const auto pipe = PieceOfType(player, "lpipe"), goal = PieceOfType(player, "goal");
    ASSERT_TRUE(pipe && goal);
    // Below where the mouse walkthrough puts its mirror: a free cell.
    const int toColumn = Grid(*goal).first - 3, row = Grid(*goal).second;
    player.Window().TouchDown(pipe->screenX + pipe->w / 2, pipe->screenY + pipe->h / 2);
    player.Wait(100);
    EXPECT_EQ(FieldOf(player, "Puzzle1", "dragging"), "1");
    player.Window().TouchMove(CellCentreX(toColumn) + 7, CellCentreY(row) - 5);
    player.Wait(100);

    player.Window().TouchUp(CellCentreX(toColumn), CellCentreY(row));
    player.Wait(100);
    EXPECT_EQ(FieldOf(player, "Puzzle1", "dragging"), "0");
    player.Look();
    const auto moved = PieceOfType(player, "lpipe");
    ASSERT_TRUE(moved);
    EXPECT_EQ(std::pair(moved->screenX, moved->screenY),
              std::pair(kBoardLeft + toColumn * kBoardCell, kBoardTop + row * kBoardCell));
}

// One-switch scanning of an arcade game: the pointer goes down the play area a row at a time; Space chooses
// the row, then the pointer goes along it a square at a time, and Space clicks there.
TEST(AccessPlay, ScanningSweepsAPlayAreaRowThenColumn) {
    TempFolder folder;
    folder.CopyDemoGame();
    Options options = AccessOptions(false, false);
    options.scanSeconds = 1;
    DemoPlayer player(folder.Path(), options);
    player.Wait(500);
    for (const char* name :
         {"playbadge", "elevatorhotspot", "floor2button", "puppydoor", "gamebutton", "Play1"})
        player.ClickOn(name);
    ASSERT_EQ(player.Screen(), "germgame");
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            player.Look();
            return player.View().focus == "playarea";
        },
        10000));
    const int step = PlayAreaObject::kSweepStep;
    auto pointer = [&] {
        player.Look();
        for (const Seen& cursor : player.View().cursors)  // the hand's top left is 16, 8 from the hot spot
            if (cursor.name == "handcursor") return std::pair(cursor.screenX + 16, cursor.screenY + 8);
        return std::pair(-1, -1);
    };
    // A tick later the sweep is on the first square of a row: the rows' squares come one a tick.
    player.Wait(1000);
    const auto [x, y] = pointer();
    ASSERT_EQ(x, step / 2);
    ASSERT_EQ((y - step / 2) % step, 0);
    const int row = y < 4 * step ? y : step / 2;
    while (pointer().second != row) player.Wait(1000);
    player.Wait(1000);
    EXPECT_EQ(pointer(), std::pair(step / 2, row + step)) << "down a row";
    player.Do("key space");
    player.Wait(1000);
    EXPECT_EQ(pointer(), std::pair(step + step / 2, row + step)) << "along the chosen row";
    player.Wait(1000);
    EXPECT_EQ(pointer(), std::pair(2 * step + step / 2, row + step));
    player.Do("key space");
    player.Wait(1000);
    EXPECT_EQ(pointer(), std::pair(step / 2, row + 2 * step)) << "after the click, on down the rows";
    EXPECT_EQ(player.Screen(), "germgame");
}

}  // namespace
}  // namespace pellavan
