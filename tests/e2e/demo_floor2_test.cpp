#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_game.h"

namespace pellavan {
namespace {

// One headless run of the demo game over `game`, with its output kept in `work`.
struct FloorRun {
    int status = -1;
    std::string out;
    std::string err;
};

FloorRun RunScriptFile(const testing::TempFolder& game, const testing::TempFolder& work,
                       const std::string& path) {
    const std::string command = "cd " + work.Path() + " && " + PELLAVAN_BINARY +
                                " --headless --skip-dialogs --seed 1 --game-dir " + game.Path() +
                                " --script " + path + " >out.txt 2>err.txt";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, work.Read("out.txt"), work.Read("err.txt")};
}

FloorRun RunScript(const testing::TempFolder& game, const testing::TempFolder& work,
                   const std::string& script) {
    work.Write("script.txt", script);
    return RunScriptFile(game, work, work.Path() + "/script.txt");
}

// What one `dump` shows of the second floor: the screen, its direct children and the patient.
struct Dump {
    std::string screen;
    std::string children;  // "name:type:visible" of the screen's direct children, in order
    std::string patient;   // "name:state" of the patient, if the screen has one
    std::string goldstar;  // the star board's star: "visible=0" or "visible=1"
};

std::vector<Dump> Dumps(const std::string& out) {
    std::vector<Dump> dumps;
    bool inScreen = false;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, std::regex("^screen=(\\S+)"))) {
            dumps.push_back({m[1].str(), "", "", ""});
        } else if (line.rfind("== ", 0) == 0) {
            inScreen = line == "== screen";
        } else if (!inScreen || dumps.empty()) {
            continue;
        } else if (std::regex_search(line, m, std::regex("^  (\\S+) type=(\\S+) .* visible=(\\d)"))) {
            dumps.back().children +=
                (dumps.back().children.empty() ? "" : " ") + m[1].str() + ":" + m[2].str() + ":" + m[3].str();
            if (m[2] == "patient" &&
                std::regex_search(line, m, std::regex("^  (\\S+) type=patient state=(\\S+)"))) {
                dumps.back().patient = m[1].str() + ":" + m[2].str();
            }
        } else if (std::regex_search(line, m, std::regex("^    goldstar .* (visible=\\d)"))) {
            dumps.back().goldstar = m[1].str();
        }
    }
    return dumps;
}

const std::string kScript = std::string(PELLAVAN_FIXTURES) + "/../../game/floor2-tour.txt";

// The tour reaches the second floor by the elevator's button and walks every new screen with real clicks.
TEST(DemoFloor2, TheTourVisitsEveryScreenCleanly) {
    testing::TempFolder game;
    game.CopyDemoGame();
    testing::TempFolder work;
    const FloorRun run = RunScriptFile(game, work, kScript);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const std::string& out = run.out;
    EXPECT_EQ(out.find("messagebox:"), std::string::npos) << out;
    const std::string back = " gameback:button:1";
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"floor2hall",
         "puppydoor:button:1 hippodoor:button:1 kittendoor:button:1 "
         "elevatorhotspot:button:1 quit1:button:1 doctor:doctor:1"},
        {"germgame", "playarea:playareabobbler:1 Play1:button:1" + back},
        {"toothgame", "playarea:playareablinker:1 Play1:button:1 replay:button:0" + back},
        {"spacegame", "playarea:playareashooter:1 Play1:button:1" + back},
        {"elevator", "floor1button:button:1 doctor:doctor:1 floor2button:button:1 floor3button:button:1"},
    };
    const std::vector<Dump> dumps = Dumps(out);
    ASSERT_EQ(dumps.size(), expected.size()) << out;
    for (size_t i = 0; i < dumps.size(); ++i) {
        EXPECT_EQ(dumps[i].screen, expected[i].first);
        EXPECT_EQ(dumps[i].children, expected[i].second) << dumps[i].screen;
    }
    for (const char* shot : {"floor2-02-hall.png", "floor2-03-puppy.png", "floor2-04-germgame.png",
                             "floor2-06-toothgame.png", "floor2-08-spacegame.png"}) {
        EXPECT_TRUE(work.Exists(shot)) << shot;
    }
}

// Each patient's game button opens its game; the outcome the game reports comes back to the room: a lost
// game leaves the patient ill to try again, a won one makes it better and lights the star board, and that
// survives a restart through the saved game.
TEST(DemoFloor2, EachPatientIsHealedByWinningItsGame) {
    struct Case {
        std::string room, game, patient;
    };
    const Case cases[] = {
        {"floor2room1", "germgame", "puppy"},
        {"floor2room2", "toothgame", "hippo"},
        {"floor2room3", "spacegame", "kitten"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.patient);
        testing::TempFolder game;
        game.CopyDemoGame();
        testing::TempFolder work;
        const std::string enter = "wait 300\nclick 400 300\nwait 300\nsend cs_" + c.room + "\nwait 300\n";
        const std::string play = "click 100 340\nwait 300\ndump\n";
        const FloorRun first = RunScript(game, work,
                                         enter + play + "send subgame_lost\nwait 300\ndump\n" + play +
                                             "send subgame_won\nwait 300\ndump\nsend exitgame\n");
        EXPECT_EQ(first.status, 0);
        EXPECT_EQ(first.err, "");
        const std::vector<Dump> dumps = Dumps(first.out);
        ASSERT_EQ(dumps.size(), 4u) << first.out;
        EXPECT_EQ(dumps[0].screen, c.game);
        EXPECT_EQ(dumps[1].screen, c.room);
        EXPECT_EQ(dumps[1].patient, c.patient + ":default");
        EXPECT_EQ(dumps[1].goldstar, "visible=0");
        EXPECT_EQ(dumps[2].screen, c.game);
        EXPECT_EQ(dumps[3].screen, c.room);
        EXPECT_EQ(dumps[3].patient, c.patient + ":better");
        EXPECT_EQ(dumps[3].goldstar, "visible=1");

        const FloorRun again = RunScript(game, work, enter + "dump\n");
        const std::vector<Dump> restarted = Dumps(again.out);
        ASSERT_EQ(restarted.size(), 1u) << again.out;
        EXPECT_EQ(restarted[0].patient, c.patient + ":better");
        EXPECT_EQ(restarted[0].goldstar, "visible=1");
    }
}

}  // namespace
}  // namespace pellavan
