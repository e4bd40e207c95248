#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "support/piped_program.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

using testing::Shell;

// A real window on a virtual X display, ended from outside by `stop` (a shell command that may use $$ for
// the game's process and $x for the X server's) once the shell condition `ready` holds. Plays the demo
// unless `demo` is false (an empty game folder); `path` goes before the search path of the game.
struct EndedFromOutside {
    testing::TempFolder work;
    testing::TempFolder game;

    EndedFromOutside(const std::string& stop, bool demo = true, std::string ready = "",
                     const std::string& path = "") {
        if (demo) game.CopyDemoGame();
        if (ready.empty()) ready = "[ -s " + game.Path() + "/GameRunning.txt ]";
        const std::string started = "until " + ready + "; do sleep 0.1; done; sleep 1";
        // The game replaces a shell in the foreground, so it does not ignore Ctrl+C as a background job does.
        const std::string search = path.empty() ? "$PATH" : path + ":$PATH";
        const std::string play =
            "timeout -s KILL 50 sh -c '(" + started + "; " + stop + ") & exec env PATH=" + search + " " +
            PELLAVAN_BINARY + " --windowed --skip-dialogs --game-dir " + game.Path() + " >out.txt 2>err.txt'";
        // Real windows load the X server's libraries, whose leaks no suppression can name.
        work.Write(
            "run.sh",
            "cd " + work.Path() +
                " && export ASAN_OPTIONS=detect_leaks=0; unset SDL_VIDEODRIVER\n"
                "Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>display.txt 2>/dev/null & export "
                "x=$!\n"
                "while [ ! -s display.txt ]; do sleep 0.1; done; export DISPLAY=:$(cat display.txt)\n" +
                play + "\necho $? >status.txt; kill $x 2>/dev/null; wait\n");
        Shell("sh " + work.Path() + "/run.sh");
    }
};

TEST(OrderlyExit, StopSignalsAndALostDisplayEndTheGameInOrder) {
    if (Shell("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
    for (const char* stop : {"kill -HUP $$", "kill -INT $$", "kill -TERM $$", "kill $x"}) {
        SCOPED_TRACE(stop);
        EndedFromOutside run(stop);
        EXPECT_EQ(run.work.Read("status.txt"), "0\n") << run.work.Read("err.txt");
        EXPECT_EQ(run.game.Read("GameRunning.txt"), "Off\r\n");
        EXPECT_TRUE(run.game.Exists("userdata.txt"));
        EXPECT_TRUE(run.game.Exists("HelpSys.txt"));
    }
}

TEST(OrderlyExit, AStopSignalEndsAHeadlessRunInOrderWhileItWaitsForItsNextLine) {
    testing::TempFolder game, work;
    game.CopyDemoGame();
    testing::PipedProgram run({"--headless", "--skip-dialogs", "--game-dir", game.Path(), "--script", "-"},
                              work.Path() + "/err.txt");
    run.Write("wait 100\nshot " + work.Path() + "/shown.bmp\n");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!work.Exists("shown.bmp") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(work.Exists("shown.bmp")) << "the first lines ran before more input came";
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ::kill(run.Pid(), SIGTERM);
    EXPECT_EQ(run.Wait(), 0) << work.Read("err.txt");
    EXPECT_EQ(game.Read("GameRunning.txt"), "Off\r\n");
    EXPECT_TRUE(game.Exists("userdata.txt"));
}

TEST(OrderlyExit, AStopSignalWhileAMessageBoxWaitsEndsTheGameInOrder) {
    if (Shell("command -v Xvfb >/dev/null 2>&1 && command -v zenity >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "Xvfb or zenity is not installed";
    // Without its "Info" folder the game stops at its first "not found" box.
    EndedFromOutside run("kill -TERM $$", false, "pgrep -P $$ zenity >/dev/null");
    EXPECT_EQ(run.work.Read("status.txt"), "0\n") << run.work.Read("err.txt");
    EXPECT_EQ(run.game.Read("GameRunning.txt"), "Off\r\n");
    EXPECT_EQ(run.work.Read("err.txt").find("messagebox:"), std::string::npos);
}

TEST(OrderlyExit, AStartWithoutAFirstScreenEndsWithItsMessage) {
    if (Shell("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
    // A stand-in for the desktop's dialog program notes each box and closes it at once.
    testing::TempFolder bin;
    bin.Write("zenity",
              "#!/bin/sh\nfor a; do case \"$a\" in --text=*) echo \"${a#--text=}\" >>\"$0.log\";; esac; "
              "done\nexit 1\n");
    Shell("chmod +x " + bin.Path() + "/zenity");
    EndedFromOutside run("true", false, "true", bin.Path());
    EXPECT_EQ(run.work.Read("status.txt"), "1\n") << run.work.Read("err.txt");
    const std::string boxes = bin.Read("zenity.log");
    EXPECT_NE(boxes.find("Info\\TimeToLoad.txt not found\n"), std::string::npos) << boxes;
    EXPECT_EQ(boxes.substr(boxes.rfind('\n', boxes.size() - 2) + 1),
              "The game cannot start: it has no first screen \"introscreen\".\n");
}

}  // namespace
}  // namespace pellavan
