/*
 * Checks the game screen's start, its 50 ms drawing tick, its close and key handling, the loading
 * progress window and the event log. Each test runs against a TestGame whose clock, timers and
 * system are driven by the test. Closing happens in two steps: Unload only requests the exit, and
 * RunExitSteps then performs it.
 */
#include "shell/start_game.h"

#include <gtest/gtest.h>

#include "logic/game_logic_layer.h"
#include "shell/game_screen.h"
#include "shell/progress_window.h"
#include "support/test_game.h"
#include "text/testing_object.h"

namespace pellavan {
namespace {

using testing::TestGame;

// An empty folder gives one message box for each missing Info file, in load order, with a
// backslash path. The game still starts: GameRunning.txt says "On", general.txt is created empty,
// the hand cursor and direct-draw back end are set, and the progress window stays hidden.
TEST(StartGame, AnEmptyFolderReportsEachMissingFileAndStartsAnyway) {
    TestGame game;
    GameScreen screen(game.context);
    screen.Load();
    const std::string root = game.context.GamePath;
    std::string expected;
    for (const char* file :
         {"TimeToLoad.txt", "globalsoundstates.txt", "globalscriptstates.txt", "globalpictures.txt",
          "globalgameobjects.txt", "globalHotspotobjects.txt", "screens.txt"}) {
        expected += "messagebox: Pellavan | File " + root + "\\Info\\" + file + " not found\n";
    }
    EXPECT_EQ(game.TakeOutput(), expected);
    ASSERT_TRUE(game.context.TheLogicLayer);
    EXPECT_EQ(game.folder.Read("GameRunning.txt"), "On\r\n");
    EXPECT_EQ(game.folder.Read("general.txt"), "");
    EXPECT_TRUE(game.context.GlobalObjects && game.context.AnimationTimers);
    EXPECT_EQ(game.context.TheLogicLayer->m_strCursorName, "hand");
    EXPECT_EQ(game.context.TheLogicLayer->m_strToolsState, "off");
    EXPECT_FALSE(game.system.SystemCursorShown());
    EXPECT_FALSE(game.system.Form("frmProgressBar").Visible());
    EXPECT_EQ(game.context.ActiveBackEnd, "directdraw");
    EXPECT_EQ(game.context.TransparentColour, 0xC8C8C8u);
}

// 1000 ms gives 20 frames. At 1049 ms there are still 20, and the 21st comes at 1050 ms.
TEST(StartGame, TheTickDrawsEveryFiftyMilliseconds) {
    TestGame game;
    GameScreen(game.context).Load();
    game.Wait(1000);
    EXPECT_EQ(game.context.TheLogicLayer->m_nFrameCounter, 20);
    game.Wait(49);
    EXPECT_EQ(game.context.TheLogicLayer->m_nFrameCounter, 20);
    game.Wait(1);
    EXPECT_EQ(game.context.TheLogicLayer->m_nFrameCounter, 21);
    game.context.GameRunningFlag = false;  // the tick checks the flag before drawing
    game.Wait(500);
    EXPECT_EQ(game.context.TheLogicLayer->m_nFrameCounter, 21);
}

TEST(StartGame, ClosingTheWindowRunsTheOrderlyExit) {
    TestGame game;
    // HelpSys.txt holds one True/False line per help flag, and only three lines are given.
    game.folder.Write("HelpSys.txt", "True\r\nFalse\r\nTrue\r\n");
    GameScreen screen(game.context);
    screen.Load();
    EXPECT_TRUE(game.context.TheLogicLayer->m_bHelpMedicalBook);
    EXPECT_TRUE(game.context.TheLogicLayer->m_bHelpToolRoom);
    EXPECT_FALSE(game.context.TheLogicLayer->m_bHelpElevator);  // missing lines read as false
    screen.Unload();
    EXPECT_TRUE(game.context.ExitRequested);
    RunExitSteps(game.context);
    EXPECT_EQ(game.folder.Read("GameRunning.txt"), "Off\r\n");
    // On exit the file is rewritten with five lines; the two that were missing become False.
    EXPECT_EQ(game.folder.Read("HelpSys.txt"), "True\r\nFalse\r\nTrue\r\nFalse\r\nFalse\r\n");
    // RunExitSteps frees the logic layer, objects, timers and event log, stops every timer, and
    // shows the system cursor again.
    EXPECT_FALSE(game.context.TheLogicLayer);
    EXPECT_FALSE(game.context.GlobalObjects || game.context.AnimationTimers || game.context.EventLog);
    EXPECT_EQ(game.timers.RunningCount(), 0u);
    EXPECT_TRUE(game.system.SystemCursorShown());
}

TEST(StartGame, KeysOtherThanEscapeAndEscapeBeforeStartDoNothing) {
    TestGame game;
    GameScreen screen(game.context);
    // Escape and a mouse press before Load must not fail, since no logic layer exists yet.
    screen.KeyPress(GameScreen::kEscape);  // no logic layer yet
    screen.MouseDown(1, 10.7, 20.2);
    screen.Load();
    // These keys must neither throw nor open the exit dialog.
    for (int key : {int{'a'}, int{'Q'}, 13, int{' '}}) EXPECT_NO_THROW(screen.KeyPress(key));
    EXPECT_FALSE(game.context.TheLogicLayer->m_bExitDialog);
}

// Each line of TimeToLoad.txt is the percentage reached at the next tick. Extra ticks stay on the
// last line, so StepIndex stops at 2. The bar is 500 px at 100%: 10% gives 50 and 45% gives 225.
TEST(ProgressWindow, EachTickShowsTheNextPercentageAndStaysOnTheLast) {
    TestGame game;
    game.folder.Write("Info/TimeToLoad.txt", "10\r\n45\r\n");
    ProgressWindow progress(game.context);
    progress.TurnOnProgressBar();
    EXPECT_EQ(progress.PercentText(), "0% Loaded");
    EXPECT_TRUE(game.system.Form("frmProgressBar").Visible());
    const auto& lines = game.system.Form("frmProgressBar").Content().lines;
    ASSERT_EQ(lines.size(), 16u) << "the dialogs' raised frame";
    EXPECT_EQ(lines.front().x2, ProgressWindow::kWidth);
    EXPECT_EQ(lines.front().colour, (Colour{192, 192, 192}));
    progress.RegisterTick();
    // After the first tick the text changes from "Loaded" to "loaded".
    EXPECT_EQ(progress.PercentText(), "10% loaded");
    EXPECT_EQ(progress.BarWidth(), 50);
    for (int i = 0; i < 4; ++i) progress.RegisterTick();
    EXPECT_EQ(progress.PercentText(), "45% loaded");
    EXPECT_EQ(progress.BarWidth(), 225);
    EXPECT_EQ(progress.StepIndex(), 2);
    progress.UpdateProgressbar("0.5");
    // 0.5% of 500 px is 2.5, which rounds to 2.
    EXPECT_EQ(progress.BarWidth(), 2);  // 2.5 rounds to even
    progress.TurnOffProgressBar();
    EXPECT_FALSE(game.system.Form("frmProgressBar").Visible());
    EXPECT_FALSE(game.system.Form("frmProgressBar").Enabled());
}

// With no TimeToLoad.txt, ticks change nothing.
TEST(ProgressWindow, WithoutTimeToLoadItKeepsItsFirstText) {
    TestGame game;
    ProgressWindow progress(game.context);
    progress.TurnOnProgressBar();
    progress.RegisterTick();
    progress.RegisterTick();
    EXPECT_EQ(progress.PercentText(), "0% Loaded");
    EXPECT_EQ(progress.BarWidth(), 0);
    EXPECT_EQ(progress.StepIndex(), 0);
}

TEST(EventLog, WritesEventsWithinTheCategoryThreshold) {
    TestGame game;
    game.folder.Write("general.txt", "old run\r\n");
    {
        TestingObject log(game.context);
        // Initialize empties the file and registers the category "general" with threshold 10.
        log.Initialize("general", "general.txt", nullptr, 10);
        EXPECT_EQ(game.folder.Read("general.txt"), "");  // emptied at every start
        // Level 10 is within the threshold, the category matches without case, and level 20 is
        // dropped.
        log.LogEvent("warning A", 10, "General");
        log.LogEvent("chatter", 20, "general");
        log.LogEvent("elsewhere", 0, "sound");  // never registered: dropped
    }
    // Checked once the log object has been destroyed at the end of the block.
    EXPECT_EQ(game.folder.Read("general.txt"), "warning A\r\n");
}

}  // namespace
}  // namespace pellavan
