#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <regex>

#include "support/test_game.h"

namespace pellavan {
namespace {

// What must come out the same: the logic layer's line and the screen's objects, without the figures
// that depend on how fast the frames came (frame counter, animation positions).
std::string Comparable(const std::string& out) {
    const size_t from = out.rfind("== logic");
    const size_t to = out.find("== tools", from);
    std::string block = out.substr(from, to - from);
    for (const char* field : {" frames=[^ \\n]*", " anim=[^ \\n]*", " playing=[^ \\n]*", " sound=[^ \\n]*"}) {
        block = std::regex_replace(block, std::regex(field), "");
    }
    return block;
}

using testing::Shell;

// A real run (a window on a virtual X display) is recorded; the recording replayed headless ends the same.
TEST(RecordAndReplay, ARecordedSessionReplaysToTheSameState) {
    if (Shell("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    testing::TempFolder work;
    work.Write("session.txt",
               "wait 600\nclick 400 550\nwait 500\nmove 300 300\nwait 300\nkey esc\nwait 300\ndump\n");
    testing::TempFolder real;
    real.CopyDemoGame();
    const std::string program = PELLAVAN_BINARY;
    // A real window loads the X server's GL and extension libraries, which are unloaded at exit and leave
    // allocations that no suppression can name; leaks of our own code are checked by every other test.
    const std::string realEnv = "env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 ";
    ASSERT_EQ(Shell("cd " + work.Path() + " && " + realEnv + "timeout 60 xvfb-run -a " + program +
                    " --windowed --skip-dialogs --game-dir " + real.Path() +
                    " --script session.txt --record recorded.txt > real.txt 2>/dev/null"),
              0);
    const std::string recorded = work.Read("recorded.txt");
    EXPECT_NE(recorded.find("click 400 550"), std::string::npos) << recorded;
    work.Write("replay.txt", recorded + "wait 300\ndump\n");
    testing::TempFolder replayed;
    replayed.CopyDemoGame();
    ASSERT_EQ(Shell("cd " + work.Path() + " && " + program + " --headless --skip-dialogs --game-dir " +
                    replayed.Path() + " --script replay.txt > replay-out.txt 2>/dev/null"),
              0);
    const std::string realDump = Comparable(work.Read("real.txt"));
    EXPECT_NE(realDump.find("screen=floor1hall1"), std::string::npos) << realDump;
    EXPECT_NE(realDump.find("exitdialog=1"), std::string::npos) << realDump;
    EXPECT_EQ(Comparable(work.Read("replay-out.txt")), realDump);
}

}  // namespace
}  // namespace pellavan
