#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "support/test_game.h"

namespace pellavan {
namespace {

// The demo's first floor played headless with real clicks, from the title to "Yes" on the exit dialog.
TEST(DemoWalkthrough, TheFirstFloorPlaysThroughCleanly) {
    testing::TempFolder game;
    game.CopyDemoGame();
    testing::TempFolder work;
    const std::string command = "cd " + work.Path() + " && " + PELLAVAN_BINARY +
                                " --headless --skip-dialogs --seed 1 --game-dir " + game.Path() + " --script " +
                                PELLAVAN_FIXTURES + "/../../game/floor1-walkthrough.txt >out.txt 2>err.txt";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    EXPECT_EQ(work.Read("err.txt"), "");
    const std::string out = work.Read("out.txt");
    EXPECT_EQ(out.find("messagebox:"), std::string::npos) << out;
    for (const char* expected : {"screen=floor1hall1 previous=introscreen", "screen=emptyroom1",
                                 "cursor=bandage previouscursor=stethoscope", "screen=patientroomdoor1", "music=playing",
                                 "bunny type=patient state=default", "bunny type=patient state=better2", "exitdialog=1"}) {
        EXPECT_NE(out.find(expected), std::string::npos) << expected;
    }
    EXPECT_EQ(game.Read("GameRunning.txt"), "Off\r\n");  // "Yes" on the exit dialog ended the game
    EXPECT_NE(game.Read("userdata.txt").find("stethoscopetool"), std::string::npos);  // the tray was saved
    EXPECT_TRUE(work.Exists("floor1-04-bunny-better.png"));
}

}  // namespace
}  // namespace pellavan
