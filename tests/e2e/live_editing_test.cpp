#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/piped_program.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

using testing::PipedProgram;
using testing::TempFolder;

const std::string kRoom = "Info/Floor1/patientroomdoor1/";
const std::string kDumpEnd = "frmProgressBar visible=0 enabled=0\n";

// Puts `to` in place of the first `from` in a file of the game; the edit must land.
void Edit(const TempFolder& game, const std::string& file, const std::string& from, const std::string& to) {
    std::string text = game.Read(file);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << file << " holds no " << from;
    game.Write(file, text.replace(at, from.size(), to));
}

// The dump line of the object `name`, from its name to the end of the line.
std::string ObjectLine(const std::string& dump, const std::string& name) {
    const size_t at = dump.find("\n  " + name + " ");
    if (at == std::string::npos) return "";
    return dump.substr(at + 1, dump.find('\n', at + 1) - at - 1);
}

// The demo, driven line by line, standing in the bunny's room with the bunny in state better1.
struct BunnyRoom {
    TempFolder game, work;
    std::unique_ptr<PipedProgram> run;

    explicit BunnyRoom(bool watch = false) {
        game.CopyDemoGame();
        std::vector<std::string> arguments{"--headless", "--skip-dialogs", "--game-dir",
                                           game.Path(),  "--script",       "-"};
        if (watch) arguments.push_back("--watch");
        run = std::make_unique<PipedProgram>(arguments, work.Path() + "/err.txt");
        run->Write("send cs_patientroomdoor1\nsend toobj_bunny_changestate_better1\nwait 100\n");
    }
    std::string Bunny(const std::string& commands) {
        run->Write(commands + "dump\n");
        return ObjectLine(run->ReadUntil(kDumpEnd), "bunny");
    }
};

TEST(LiveEditing, AReloadShowsTheEditedFilesAndKeepsTheStatesTheyStillHold) {
    BunnyRoom room;
    EXPECT_NE(room.Bunny("").find("state=better1 x=280 "), std::string::npos);
    Edit(room.game, kRoom + "patientroomdoor1children.txt", "bunny.txt xpos_280", "bunny.txt xpos_300");
    EXPECT_NE(room.Bunny("reload\n").find("state=better1 x=300 "), std::string::npos);
    // A state the new files no longer have (renamed, with the script that enters it) gives way to the one
    // they start in.
    Edit(room.game, kRoom + "bunnystates.txt", "better1\r\n", "better9\r\n");
    Edit(room.game, kRoom + "scripts/bunnysick.txt", "change better1", "change better9");
    EXPECT_NE(room.Bunny("reload\n").find("state=default x=300 "), std::string::npos);
    room.run->Write("close\n");
    EXPECT_EQ(room.run->Wait(), 0);
    EXPECT_EQ(room.work.Read("err.txt"), "");
}

TEST(LiveEditing, AFaultInTheNewFilesIsReportedAndTheOldScreenStays) {
    BunnyRoom room;
    EXPECT_NE(room.Bunny("").find("state=better1 x=280 "), std::string::npos);
    Edit(room.game, kRoom + "patientroomdoor1children.txt", "bunny.txt xpos_280", "bunny.txt xpos_300");
    Edit(room.game, kRoom + "scripts/bunnysick.txt", "change better1", "change better3");
    room.run->Write("reload\ndump\n");
    const std::string dump = room.run->ReadUntil(kDumpEnd);
    EXPECT_EQ(dump.find("messagebox:"), std::string::npos) << dump;
    EXPECT_NE(ObjectLine(dump, "bunny").find("state=better1 x=280 "), std::string::npos) << dump;
    // The run goes on: the room still answers.
    EXPECT_NE(room.Bunny("send toobj_bunny_changestate_better2\n").find("state=better2 "), std::string::npos);
    room.run->Write("close\n");
    EXPECT_EQ(room.run->Wait(), 0);
    EXPECT_EQ(
        room.work.Read("err.txt"),
        "pellavan: " + kRoom + "scripts/bunnysick.txt:2: error: object 'bunny' has no state 'better3'\n");
}

TEST(LiveEditing, WatchingReloadsTheScreenWhenOneOfItsFilesChanges) {
    BunnyRoom room(true);
    EXPECT_NE(room.Bunny("").find("x=280 "), std::string::npos);
    Edit(room.game, kRoom + "patientroomdoor1children.txt", "bunny.txt xpos_280", "bunny.txt xpos_300");
    // The change is seen without a reload command; the dump is asked for until it shows (or 20 s pass).
    std::string bunny;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (bunny.find("x=300 ") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        bunny = room.Bunny("");
    }
    EXPECT_NE(bunny.find("state=better1 x=300 "), std::string::npos) << bunny;
    room.run->Write("close\n");
    EXPECT_EQ(room.run->Wait(), 0);
}

}  // namespace
}  // namespace pellavan
