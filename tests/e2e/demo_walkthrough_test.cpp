#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <regex>
#include <sstream>
#include <vector>

#include "support/test_game.h"

namespace pellavan {
namespace {

// What one `dump` of the walkthrough must show.
struct Step {
    std::string logic;     // the logic line without its frame counter
    std::string help;      // the hint flags
    std::string patients;  // "name:state" of every patient, in dump order
};

// The steps of a run's output, one per `dump`.
std::vector<Step> Steps(const std::string& out) {
    std::vector<Step> steps;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("screen=", 0) == 0) {
            steps.push_back({std::regex_replace(line, std::regex(" frames=\\d+$"), ""), "", ""});
        } else if (steps.empty()) {
            continue;
        } else if (line.rfind("help=", 0) == 0) {
            steps.back().help = line.substr(5);
        } else if (std::smatch m;
                   std::regex_search(line, m, std::regex("^ *(\\S+) type=patient state=(\\S+)"))) {
            steps.back().patients +=
                (steps.back().patients.empty() ? "" : " ") + m[1].str() + ":" + m[2].str();
        }
    }
    return steps;
}

// The demo's first floor played headless with real clicks, from the title to "Yes" on the exit dialog, in
// every back-end.
class DemoWalkthrough : public ::testing::TestWithParam<const char*> {};

TEST_P(DemoWalkthrough, TheFirstFloorPlaysThroughCleanly) {
    testing::TempFolder game;
    game.CopyDemoGame();
    testing::TempFolder work;
    const std::string command = "cd " + work.Path() + " && " + PELLAVAN_BINARY + " --backend " + GetParam() +
                                " --headless --skip-dialogs --seed 1 --game-dir " + game.Path() +
                                " --script " + PELLAVAN_FIXTURES +
                                "/../../game/floor1-walkthrough.txt >out.txt 2>err.txt";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    EXPECT_EQ(work.Read("err.txt"), "");
    const std::string out = work.Read("out.txt");
    EXPECT_EQ(out.find("messagebox:"), std::string::npos) << out;
    const std::string rest = " tools=on exitdialog=0 cursorjustchanged=0 floordone=0 reset=0 music=playing";
    const std::vector<Step> expected = {
        // The hall after the title, with the medical-book hint.
        {"screen=floor1hall1 previous=introscreen cursor=hand previouscursor=-" + rest, "1,0,0,0,0", ""},
        // The tool room: two tools won, the bandage held.
        {"screen=emptyroom1 previous=floor1hall1 cursor=bandage previouscursor=stethoscope" + rest,
         "1,0,1,0,1", ""},
        // The bandage on the tummy: the bunny stays as it was.
        {"screen=patientroomdoor1 previous=floor1hall1 cursor=bandage previouscursor=stethoscope" + rest,
         "1,1,1,0,1", "bunny:default"},
        // Stethoscope, then bandage: the bunny is better and the floor is done.
        {"screen=patientroomdoor1 previous=floor1hall1 cursor=bandage previouscursor=stethoscope tools=on "
         "exitdialog=0 cursorjustchanged=0 floordone=1 reset=0 music=playing",
         "1,1,1,0,1", "bunny:better2"},
        // Through the elevator back to the hall.
        {"screen=floor1hall1 previous=elevator cursor=hand previouscursor=bandage" + rest, "1,1,1,1,1", ""},
        // "No" on the exit dialog, then the exit sign shows it again; the dialog leaves the held tool alone.
        {"screen=floor1hall1 previous=elevator cursor=hand previouscursor=bandage tools=on exitdialog=1 "
         "cursorjustchanged=0 floordone=0 reset=0 music=playing",
         "1,1,1,1,1", ""},
    };
    const std::vector<Step> steps = Steps(out);
    ASSERT_EQ(steps.size(), expected.size()) << out;
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("dump " + std::to_string(i + 1));
        EXPECT_EQ(steps[i].logic, expected[i].logic);
        EXPECT_EQ(steps[i].help, expected[i].help);
        EXPECT_EQ(steps[i].patients, expected[i].patients);
    }
    EXPECT_EQ(game.Read("GameRunning.txt"), "Off\r\n");  // "Yes" on the exit dialog ended the game
    EXPECT_NE(game.Read("userdata.txt").find("stethoscopetool"), std::string::npos);  // the tray was saved
    EXPECT_TRUE(work.Exists("floor1-04-bunny-better.png"));
}

INSTANTIATE_TEST_SUITE_P(EveryBackEnd, DemoWalkthrough, ::testing::Values("directdraw", "gdi", "direct3d"));

}  // namespace
}  // namespace pellavan
