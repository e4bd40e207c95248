/*
 * Runs the real program headless on a copy of the demo game without --skip-dialogs, so each script
 * starts at the start windows and has to click its way through them. RunFromTheStartWindow writes
 * the script to a temporary folder, runs the program with stdout and stderr sent to files there,
 * and returns the exit status with both texts. WindowBlocks cuts stdout into one `== windows` text
 * per dump, so a test can check each dump on its own. The tests then check the status, stderr,
 * those blocks and the setting files the game leaves in its folder.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "shell/script_variants.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

// status keeps -1 when the program did not exit normally, so a check for 0 or 2 fails instead of
// passing by chance.
struct Run {
    int status = -1;
    std::string out, err;
};

// The real program on the demo game without --skip-dialogs, driven by a script.
Run RunFromTheStartWindow(const testing::TempFolder& game, const std::string& script) {
    // The two output files are read into the returned Run before this function ends, because
    // `work` lives only inside this call.
    testing::TempFolder work;
    work.Write("script.txt", script);
    const std::string command = std::string(PELLAVAN_BINARY) + " --headless --seed 1 --game-dir " +
                                game.Path() + " --script " + work.Path() + "/script.txt >" + work.Path() +
                                "/out.txt 2>" + work.Path() + "/err.txt";
    const int raw = std::system(command.c_str());
    // std::system returns a raw wait status; WIFEXITED is false when a signal killed the program,
    // which maps to -1.
    return Run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, work.Read("out.txt"), work.Read("err.txt")};
}

// The `== windows` lines of each dump, one text per dump.
std::vector<std::string> WindowBlocks(const std::string& out) {
    std::vector<std::string> blocks;
    std::istringstream lines(out);
    // A line starting with "== " opens a section, and only "== windows" opens a new block. Lines
    // up to the next header go into it, and lines before any header are dropped. For example, "==
    // windows\nA\n== logic\nB\n== windows\nC\n" gives {"A\n", "C\n"}.
    bool inWindows = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("== ", 0) == 0) {
            inWindows = line == "== windows";
            if (inWindows) blocks.emplace_back();
            continue;
        }
        if (inWindows) blocks.back() += line + "\n";
    }
    return blocks;
}

TEST(StartWindowsRun, PromptOptionsAndTheAgeQuestionLeadIntoTheGame) {
    testing::TempFolder game;
    game.CopyDemoGame();
    const auto run = RunFromTheStartWindow(game,
                                           "dump\n"
                                           "ui PellavanPrompt options\n"
                                           "ui frmOptionsMenu optHard\n"
                                           "ui frmOptionsMenu optOn\n"
                                           "ui frmOptionsMenu ok\n"
                                           "ui PellavanPrompt play\n"
                                           "dump\n"
                                           "ui frmDifficultyMenu optEasy\n"
                                           "ui frmDifficultyMenu ok\n"
                                           "wait 500\n"
                                           "dump\n"
                                           "send exitgame\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.find("messagebox:"), std::string::npos) << run.out;
    const auto blocks = WindowBlocks(run.out);
    // Each of the three dumps in the script must give exactly one windows block.
    ASSERT_EQ(blocks.size(), 3u) << run.out;
    // The first 12 characters are the header plus the 'R' of RoleModel, so the first dump opens
    // directly with its windows section.
    EXPECT_EQ(run.out.substr(0, 12), "== windows\nR") << "before the game only the windows are dumped";
    // The first dump comes before any click, so it shows every window with the values it starts
    // with.
    EXPECT_EQ(blocks[0],
              "RoleModel visible=1 enabled=1\n"
              "PellavanPrompt visible=1 enabled=1\n"
              "frmOptionsMenu visible=0 enabled=1 optEasy=0 optMedium=1 optHard=0 optOff=1 optOn=0 optYes=0 "
              "optNo=1\n"
              "frmAccess visible=0 enabled=1 optCaptionsOn=0 optCaptionsOff=1 optKeysOn=0 optKeysOff=1 "
              "optScanOn=0 optScanOff=1 optScan1s=0 optScan2s=1 optScan3s=0 optScan4s=0 optScan5s=0\n"
              "frmDifficultyMenu visible=0 enabled=1 optEasy=0 optMedium=0 optHard=0\n"
              "frmSafeMode visible=0 enabled=1 optSafe=1 optNormal=0\n"
              "frmSelectPicture visible=0 enabled=1 photo=-\n"
              "frmPartitionPicture visible=0 enabled=1 points=0 scroll=0,0\n"
              "frmEditDoctorCursor visible=0 enabled=1 face=0,0\n"
              "frmDone visible=0 enabled=1\n");
    EXPECT_NE(blocks[1].find("PellavanPrompt visible=0 enabled=0\n"), std::string::npos) << blocks[1];
    EXPECT_NE(blocks[1].find("frmDifficultyMenu visible=1 enabled=1 optEasy=0 optMedium=0 optHard=0\n"),
              std::string::npos)
        << blocks[1];
    EXPECT_NE(blocks[2].find("Kiddaro_Game_Screen visible=1 enabled=1\nRoleModel visible=0 enabled=0\n"),
              std::string::npos)
        << blocks[2];
    EXPECT_NE(run.out.find("screen=introscreen "), std::string::npos);
    // The settings show the age answer (optEasy), although optHard was picked in the options
    // window before it.
    EXPECT_NE(run.out.find("settings difficulty=Easy personalize=1 safemode=0 noteasy=0"), std::string::npos)
        << run.out;
    // The setting files are written with CRLF endings, and after exitgame the running marker reads
    // Off.
    EXPECT_EQ(game.Read("DifficultyLevel.txt"), "Easy\r\n");
    EXPECT_EQ(game.Read("personalize.txt"), "On\r\n");
    EXPECT_EQ(game.Read("DialogMode.txt"), "On\r\n");
    EXPECT_EQ(game.Read("GameRunning.txt"), "Off\r\n");
}

TEST(StartWindowsRun, TheOptionsResetEndsSafeModeForThePlayThatFollows) {
    testing::TempFolder game;
    game.CopyDemoGame();
    // Safe mode is set in the folder beforehand, so the optYes reset in the options window has
    // something to undo.
    game.Write("GameMode.txt", "Safe\r\n");
    game.Write("DialogMode.txt", "On\r\n");
    const auto run = RunFromTheStartWindow(game,
                                           "ui PellavanPrompt options\n"
                                           "ui frmOptionsMenu optHard\n"
                                           "ui frmOptionsMenu optYes\n"
                                           "ui frmOptionsMenu ok\n"
                                           "ui PellavanPrompt play\n"
                                           "wait 500\n"
                                           "dump\n"
                                           "send exitgame\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("settings difficulty=Hard personalize=0 safemode=0 noteasy=1"), std::string::npos)
        << run.out;
    EXPECT_FALSE(game.Exists("GameMode.txt"));
    // The normal variants of the difficulty scripts were installed, not the easy ones of safe mode.
    const std::string script = std::string(kScriptsFolder).substr(1) + DifficultyScriptNames()[0];
    std::string path = script;
    std::replace(path.begin(), path.end(), '\\', '/');
    EXPECT_EQ(game.Read(path + ".txt"), game.Read(path + "normalmode.txt"));
}

TEST(StartWindowsRun, ScriptErrorsNameTheWindowAndTheLine) {
    testing::TempFolder game;
    game.CopyDemoGame();
    const struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"ui frmNowhere ok\n", "line 1: no window 'frmNowhere' to act on"},
        {"ui frmOptionsMenu ok\n", "line 1: window frmOptionsMenu is not shown"},
        {"wait 10\nui PellavanPrompt optEasy\n", "line 2: window PellavanPrompt has no control 'optEasy'"},
    };
    for (const auto& c : cases) {
        const auto run = RunFromTheStartWindow(game, c.script);
        EXPECT_EQ(run.status, 2) << c.script;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
}

TEST(StartWindowsRun, ClosingBeforeTheGameLeavesTheMarkerAlone) {
    testing::TempFolder game;
    game.CopyDemoGame();
    // The marker is written Off first, so the test can see that the close leaves it as it was.
    game.Write("GameRunning.txt", "Off\r\n");
    const auto run = RunFromTheStartWindow(game, "ui PellavanPrompt close\ndump\n");
    EXPECT_EQ(run.status, 0) << run.err;
    // The close ends the run before the dump line runs, so stdout stays empty and no difficulty
    // file is written.
    EXPECT_EQ(run.out, "") << "nothing runs after the close";
    EXPECT_EQ(game.Read("GameRunning.txt"), "Off\r\n");
    EXPECT_FALSE(game.Exists("DifficultyLevel.txt"));
}

}  // namespace
}  // namespace pellavan
