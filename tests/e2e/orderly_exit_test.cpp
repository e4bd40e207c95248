#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "support/test_game.h"

namespace pellavan {
namespace {

int Shell(const std::string& command) {
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// A real window of the demo on a virtual X display, ended from outside by `stop` (a shell command that may
// use $$ for the game's process and $x for the X server's) once the game has started.
struct EndedFromOutside {
    testing::TempFolder work;
    testing::TempFolder game;

    explicit EndedFromOutside(const std::string& stop) {
        game.CopyDemoGame();
        const std::string started = "while [ ! -s " + game.Path() + "/GameRunning.txt ]; do sleep 0.1; done; sleep 1";
        // The game replaces a shell in the foreground, so it does not ignore Ctrl+C as a background job does.
        const std::string play = "sh -c '(" + started + "; " + stop + ") & exec " + PELLAVAN_BINARY +
                                 " --windowed --skip-dialogs --game-dir " + game.Path() + " >out.txt 2>err.txt'";
        // Real windows load the X server's libraries, whose leaks no suppression can name.
        work.Write("run.sh", "cd " + work.Path() + " && export ASAN_OPTIONS=detect_leaks=0; unset SDL_VIDEODRIVER\n"
                             "Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>display.txt 2>/dev/null & export x=$!\n"
                             "while [ ! -s display.txt ]; do sleep 0.1; done; export DISPLAY=:$(cat display.txt)\n" +
                             play + "\necho $? >status.txt; kill $x 2>/dev/null; wait\n");
        Shell("timeout 60 sh " + work.Path() + "/run.sh");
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

}  // namespace
}  // namespace pellavan
