/*
 * End-to-end checks of the real program run headless. Each test builds a game folder (empty,
 * holding only empty lists, or the demo game), feeds a script of commands from a file or a pipe,
 * and judges the exit status, standard output, standard error and the files the run leaves behind.
 * RunHeadless is the shared path: it writes the script into a fresh work folder, starts the binary
 * through the shell with both streams redirected there, and reads them back. A finished run is
 * expected to exit with 0, and script or command-line errors with 2.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "support/piped_program.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

using testing::TempFolder;

// Stays -1 when the process ended by a signal rather than by exiting.
struct RunResult {
    int status = -1;
    std::string out, err;
};

// Runs the real program headless on a game folder with the given script.
RunResult RunHeadless(const TempFolder& game, const std::string& script, const std::string& extra = "") {
    TempFolder work;
    work.Write("script.txt", script);
    // Extra options come after the fixed ones, so a second --game-dir or --script in extra follows
    // the first on the command line.
    const std::string command = std::string(PELLAVAN_BINARY) + " --headless --skip-dialogs --game-dir " +
                                game.Path() + " --script " + work.Path() + "/script.txt " + extra + " >" +
                                work.Path() + "/out.txt 2>" + work.Path() + "/err.txt";
    // std::system returns a wait status; WIFEXITED and WEXITSTATUS turn it into the program's exit
    // code.
    const int raw = std::system(command.c_str());
    RunResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = work.Read("out.txt");
    result.err = work.Read("err.txt");
    return result;
}

// With no game files, each missing file shows up as a message-box line on standard output, with
// the path joined by backslashes. The run still exits with 0 and leaves the marker "On" ending in
// CRLF.
TEST(HeadlessRun, AnEmptyGameFolderReportsMissingFilesAndEndsWithTheMarkerOn) {
    TempFolder game;
    const auto run = RunHeadless(game, "wait 100\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(
        run.out.find("messagebox: Pellavan | File " + game.Path() + "\\Info\\TimeToLoad.txt not found\n"),
        std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\\Info\\screens.txt not found"), std::string::npos);
    EXPECT_EQ(game.Read("GameRunning.txt"), "On\r\n");
}

TEST(HeadlessRun, CloseAndExitGameWriteTheMarkerOff) {
    // Each ending gets its own fresh folder, so one run's marker cannot satisfy the other. The
    // dump after it must print nothing.
    for (const char* last : {"close", "send exitgame"}) {
        TempFolder game;
        const auto run = RunHeadless(game, std::string("wait 50\n") + last + "\ndump\n");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(game.Read("GameRunning.txt"), "Off\r\n") << last;
        EXPECT_EQ(run.out.find("== logic"), std::string::npos) << "nothing runs after the exit";
    }
}

// A game folder with the lists start-up reads and nothing in them.
void WriteEmptyLists(const TempFolder& game) {
    // screens.txt is left out on purpose, so the dump test expects its not-found message first.
    game.Write("Info/TimeToLoad.txt", "50\r\n100\r\n");
    for (const char* list : {"globalsoundstates.txt", "globalscriptstates.txt", "globalpictures.txt",
                             "globalgameobjects.txt", "globalHotspotobjects.txt"}) {
        game.Write(std::string("Info/") + list, "");
    }
}

TEST(HeadlessRun, DumpShowsTheLogicLayerAndCountsFrames) {
    TempFolder game;
    WriteEmptyLists(game);
    // frames=20 after "wait 1000" here, and one frame more after "wait 50" in the piped test: one
    // frame per 50 ms of script time.
    const auto run = RunHeadless(game, "wait 1000\nkey esc\nkey x\ndump\n", "--backend gdi");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(
        run.out,
        "messagebox: Pellavan | File " + game.Path() +
            "\\Info\\screens.txt not found\n"
            "== logic\n"
            "screen=- previous=- cursor=hand previouscursor=- tools=off exitdialog=1 cursorjustchanged=0 "
            "floordone=0 reset=0 music=none frames=20\n"
            "help=0,0,0,0,0\n"
            "settings difficulty=normal personalize=0 safemode=0 noteasy=1 colourdepth=32 backend=gdi\n"
            "access captions=0 keys=0 scan=0 focus=-\n"
            "caption -\n"
            "== screen\n== tools\n== cursors\n== globals\n"
            "== windows\n"
            "Kiddaro_Game_Screen visible=1 enabled=1\n"
            "frmProgressBar visible=0 enabled=0\n");
}

// A driver on a pipe sees each command's answer before it writes the next; a bad line still ends the run.
TEST(HeadlessRun, AScriptOnStandardInputRunsEachLineAsItArrives) {
    TempFolder game, work;
    WriteEmptyLists(game);
    testing::PipedProgram run(
        {"--headless", "--skip-dialogs", "--backend", "gdi", "--game-dir", game.Path(), "--script", "-"},
        work.Path() + "/err.txt");
    // Every dump ends with this window line, so reading up to it collects exactly one dump answer.
    const std::string dumpEnd = "frmProgressBar visible=0 enabled=0\n";
    run.Write("wait 1000\ndump\n");
    const std::string first = run.ReadUntil(dumpEnd);
    EXPECT_NE(first.find(" exitdialog=0 "), std::string::npos) << first;
    EXPECT_NE(first.find(" frames=20\n"), std::string::npos) << first;
    run.Write("key esc\nwait 50\ndump\n");
    const std::string second = run.ReadUntil(dumpEnd);
    EXPECT_NE(second.find(" exitdialog=1 "), std::string::npos) << second;
    EXPECT_NE(second.find(" frames=21\n"), std::string::npos) << second;
    run.Write("# a note\nfly away\n");
    EXPECT_EQ(run.Wait(), 2);
    const std::string err = work.Read("err.txt");
    EXPECT_NE(err.find("pellavan: - line 7: unknown command 'fly'\n"), std::string::npos) << err;
}

TEST(HeadlessRun, ShotWritesTheLastFrame) {
    TempFolder game;
    TempFolder shots;
    const auto run = RunHeadless(
        game, "wait 100\nshot " + shots.Path() + "/frame.png\nshot " + shots.Path() + "/frame.bmp\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // A PNG file starts with one byte and then "PNG"; a BMP file starts with "BM".
    EXPECT_EQ(shots.Read("frame.png").substr(1, 3), "PNG");
    EXPECT_EQ(shots.Read("frame.bmp").substr(0, 2), "BM");
}

// A program copied without the modules built beside it plays on: each sound, and a PNG shot, fails with a
// message naming the module it lacks; a BMP shot needs none.
TEST(HeadlessRun, WithoutItsModulesTheProgramSaysWhichIsMissing) {
    TempFolder game, work;
    game.CopyDemoGame();
    // The copy sits in a folder without the modules built beside the original binary. A sound that
    // cannot decode only prints a message, while the failed PNG shot is what makes the exit status
    // 2.
    std::filesystem::copy_file(PELLAVAN_BINARY, work.Path() + "/pellavan");
    work.Write("script.txt",
               "wait 100\nshot " + work.Path() + "/frame.bmp\nshot " + work.Path() + "/frame.png\n");
    const int status = testing::Shell(work.Path() + "/pellavan --headless --skip-dialogs --game-dir " +
                                      game.Path() + " --script " + work.Path() + "/script.txt >" +
                                      work.Path() + "/out.txt 2>" + work.Path() + "/err.txt");
    EXPECT_EQ(status, 2);
    const std::string out = work.Read("out.txt"), err = work.Read("err.txt");
    EXPECT_NE(
        out.find("doodle.wma: the module pellavan-sound-decoder.so is missing: it is not in " + work.Path()),
        std::string::npos)
        << out;
    EXPECT_TRUE(work.Exists("frame.bmp"));
    EXPECT_NE(err.find("line 3: cannot write " + work.Path() +
                       "/frame.png: the module pellavan-png-writer.so is missing"),
              std::string::npos)
        << err;
}

TEST(HeadlessRun, ScriptAndCommandLineErrorsExitWithTwo) {
    TempFolder game;
    auto bad = RunHeadless(game, "wait 10\n\nfly away\n");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("line 3"), std::string::npos) << bad.err;
    EXPECT_FALSE(game.Exists("GameRunning.txt"));  // a bad script runs nothing

    auto unwritable = RunHeadless(game, "wait 10\nshot /nonexistent-folder/x.png\n");
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_NE(unwritable.err.find("line 2"), std::string::npos) << unwritable.err;

    auto option = RunHeadless(game, "dump\n", "--backend vulkan");
    EXPECT_EQ(option.status, 2);

    // A name longer than any folder's, a folder as the script: messages, not crashes or empty runs.
    auto longName = RunHeadless(game, "dump\n", "--game-dir " + game.Path() + "/" + std::string(300, 'd'));
    EXPECT_EQ(longName.status, 2);
    EXPECT_NE(longName.err.find("the game folder " + game.Path() + "/ddd"), std::string::npos)
        << longName.err;
    auto folderScript = RunHeadless(game, "dump\n", "--script " + game.Path());
    EXPECT_EQ(folderScript.status, 2);
    // A folder given as the script yields exactly this one line on standard error and nothing
    // else.
    EXPECT_EQ(folderScript.err, "pellavan: cannot read script " + game.Path() + "\n");
}

TEST(HeadlessRun, HelpPrintsTheUsageAndSucceeds) {
    for (const char* help : {"--help", "-h"}) {
        TempFolder work;
        const std::string command =
            std::string(PELLAVAN_BINARY) + " " + help + " >" + work.Path() + "/out.txt 2>&1";
        const int raw = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(raw)) << help;
        EXPECT_EQ(WEXITSTATUS(raw), 0) << help;
        const std::string out = work.Read("out.txt");
        // rfind with position 0 only matches at the start, so this checks that the output begins
        // with the usage line.
        EXPECT_EQ(out.rfind("usage: pellavan", 0), 0u) << out;
        EXPECT_NE(out.find("--game-dir DIR"), std::string::npos) << out;
    }
}

}  // namespace
}  // namespace pellavan
