#include <gtest/gtest.h>

#include "engine/forwarding_object.h"
#include "engine/game_object_memento.h"
#include "engine/object_creation.h"
#include "logic/game_logic_layer.h"
#include "logic/screen_keeper.h"
#include "shell/game_screen.h"
#include "shell/start_game.h"
#include "support/faulty_disk.h"
#include "support/test_game.h"
#include "text/log_sink.h"

namespace pellavan {
namespace {

// A game folder with a tray, a hall holding a nurse, and a global tool; started like the game starts.
struct SavedGame : testing::TestGame {
    SavedGame() { WriteFolder(); }
    explicit SavedGame(FileSystem& disk) : TestGame(disk) { WriteFolder(); }
    void WriteFolder() {
        folder.Write("Info/states.txt",
                     "default\nnothing\nnothing\nnothing\nx\nx\nwave\nnothing\nnothing\nnothing\nx\nx\n");
        folder.Write("Info/data.txt", "<CurrentDirectory>\\states.txt\nnothing\nnothing\nnothing\n");
        folder.Write("Info/tools.txt", "hall\ntools\n0\n0\n0\n0\nnothing\nnothing\n\n");
        folder.Write("Info/cursors.txt", "hall\ncursors\n0\n0\n0\n0\nnothing\nnothing\n\n");
        folder.Write("Info/hall.txt",
                     "hall\nfloor1hall1\n0\n0\n0\n0\nnothing\n<CurrentDirectory>\\kids.txt\n\n");
        folder.Write("Info/nurse.txt",
                     "patient\nnurse\n0\n0\n0\n0\n<CurrentDirectory>\\data.txt\nnothing\n\n");
        folder.Write("Info/kids.txt", "\\Info\\nurse.txt xpos_40\n");
        folder.Write("Info/scalpel.txt", "tool\nscalpeltool\n0\n0\n0\n0\nnothing\nnothing\n\n");
        folder.Write("Info/screens.txt", "\\Info\\tools.txt\n\\Info\\cursors.txt\n\\Info\\hall.txt\n");
        folder.Write("Info/globalgameobjects.txt", "\\Info\\scalpel.txt\n");
        for (const char* list : {"globalsoundstates.txt", "globalscriptstates.txt", "globalpictures.txt",
                                 "globalHotspotobjects.txt", "TimeToLoad.txt"})
            folder.Write(std::string("Info/") + list, "");
    }
    void Start() {
        GameScreen(context).Load();
        TakeLog();
    }
    GameLogicLayer& Layer() { return *context.TheLogicLayer; }
    void Send(const std::string& text) {
        std::string message = text;
        bool isValid = false;
        Layer().HandleMessage(message, nullptr, false, isValid);
    }
};

TEST(SavedGame, WhatThePlayerDidComesBackAfterARestart) {
    {
        SavedGame game;
        game.Start();
        game.Send("cs_floor1hall1");
        game.Send("toscreen_tools_addglobalobj_scalpeltool");  // a tool won into the tray
        auto nurse = *game.Layer().m_ptrCurrentScreen->Children().Find("nurse");
        nurse->xval(-35);
        auto generic = std::dynamic_pointer_cast<ForwardingObject>(nurse)->Inner();
        generic->RunTemporaryState("wave");  // saved as the state it will go back to
        game.Send("exitgame");
        EXPECT_TRUE(game.context.ExitRequested);
        RunExitSteps(game.context);
        const std::string saved = game.folder.Read("userdata.txt");
        EXPECT_NE(saved.find("nurse\r\ndefault\r\n-35\r\n"), std::string::npos) << saved;
        EXPECT_EQ(saved.find("cursors"), std::string::npos);  // the cursors layer is never written
        EXPECT_FALSE(game.folder.Exists("userdata.txt.new"));
        // The next run starts from that folder.
        SavedGame again;
        again.folder.CopyFrom(game.folder.Path());
        again.Start();
        EXPECT_TRUE(again.Layer().m_ptrToolsLayer->Children().Contains("scalpeltool"));
        again.Send("cs_floor1hall1");
        auto back = *again.Layer().m_ptrCurrentScreen->Children().Find("nurse");
        EXPECT_EQ(back->xpos(), -35);
        EXPECT_EQ(back->CurrentState(), "default");
    }
}

TEST(SavedGame, ResetSavesNothingAndADamagedFileKeepsWhatItCan) {
    SavedGame game;
    game.folder.Write("userdata.txt",
                      "begin\nbegin\nfloor1hall1\ndefault\n0\n0\nTrue\nbegin\nnurse\nwave\n12\n");
    game.Start();
    game.Send("cs_floor1hall1");
    auto nurse = *game.Layer().m_ptrCurrentScreen->Children().Find("nurse");
    EXPECT_EQ(nurse->xpos(), 12);  // read up to where the file broke off
    game.Send("resetgame");
    EXPECT_FALSE(game.folder.Exists("userdata.txt"));
    game.Send("exitgame");
    EXPECT_TRUE(game.context.ExitRequested);
    RunExitSteps(game.context);
    EXPECT_FALSE(game.folder.Exists("userdata.txt"));  // a reset game is not saved at exit
    EXPECT_TRUE(game.folder.Exists("HelpSys.txt"));    // the hints given are
}

TEST(SavedGame, EveryScreenChangeSavesTheGameUntilItIsReset) {
    SavedGame game;
    game.folder.Write("Info/lobby.txt", "hall\nlobby\n0\n0\n0\n0\nnothing\nnothing\n\n");
    game.folder.Write("Info/screens.txt", game.folder.Read("Info/screens.txt") + "\\Info\\lobby.txt\n");
    game.Start();
    game.Send("cs_lobby");
    game.Send("cs_floor1hall1");
    EXPECT_NE(game.folder.Read("userdata.txt").find("lobby"), std::string::npos);
    game.Send("toscreen_tools_addglobalobj_scalpeltool");
    game.Send("screenprevious");  // going back is a screen change too
    EXPECT_NE(game.folder.Read("userdata.txt").find("scalpeltool"), std::string::npos);
    game.Send("resetgame");
    game.Send("cs_floor1hall1");
    EXPECT_FALSE(game.folder.Exists("userdata.txt"));
}

// Screens named with "shooter", "square", "cursors" or "tutorial" anywhere, in any case, are left out of
// the save, whether they were visited or only read from an earlier save; others are written.
TEST(SavedGame, ScreensThatOnlyMatterWhileRunningAreLeftOutOfTheSave) {
    SavedGame game;
    const std::vector<std::pair<std::string, bool>> screens = {
        {"lobby", true},      {"bigShooterRoom", false}, {"SQUAREdance", false},
        {"mycursors", false}, {"tutorial2", false},      {"shoot", true},
    };
    std::string list = game.folder.Read("Info/screens.txt");
    std::string earlier = "begin\n";
    for (const auto& [name, saved] : screens) {
        game.folder.Write("Info/" + name + ".txt", "hall\n" + name + "\n0\n0\n0\n0\nnothing\nnothing\n\n");
        list += "\\Info\\" + name + ".txt\n";
        earlier += "begin\n" + name + "\ndefault\n0\n0\nTrue\nend\n";
    }
    game.folder.Write("Info/screens.txt", list);
    game.folder.Write("userdata.txt", earlier + "end\n");
    game.Start();
    for (const auto& [name, saved] : screens) game.Send("cs_" + name);
    game.Send("cs_floor1hall1");
    const std::string file = game.folder.Read("userdata.txt");
    for (const auto& [name, saved] : screens)
        EXPECT_EQ(file.find("\r\n" + name + "\r\n") != std::string::npos, saved) << name;
}

TEST(SavedGame, ASaveThatFailsAnywhereLeavesTheOldOrTheNewGameWhole) {
    using Fault = testing::FaultyDisk::Fault;
    testing::FaultyDisk disk;
    SavedGame game(disk);
    game.Start();
    game.Send("cs_floor1hall1");
    auto save = [&] { game.Layer().m_ptrScreenKeeper->SaveGame("userdata.txt"); };
    save();
    const std::string before = game.folder.Read("userdata.txt");
    game.Send("toscreen_tools_addglobalobj_scalpeltool");
    save();
    const std::string after = game.folder.Read("userdata.txt");
    ASSERT_NE(after, before);
    game.TakeOutput();

    // Every point a save can fail at: the new file cannot be made, the disk fills after any byte, the sync
    // or the close fails, or the run is killed before the rename.
    struct Case {
        Fault fault;
        size_t room;
    };
    std::vector<Case> cases = {{Fault::CannotCreate, 0},
                               {Fault::FailingSync, 0},
                               {Fault::FailingClose, 0},
                               {Fault::KilledBeforeRename, 0}};
    for (size_t n = 0; n < after.size(); ++n) cases.push_back({Fault::FullAfter, n});
    for (const auto& c : cases) {
        game.folder.Write("userdata.txt", before);
        disk.fault = c.fault;
        disk.roomLeft = c.room;
        try {
            save();
        } catch (const testing::Killed&) {
        }
        EXPECT_EQ(game.folder.Read("userdata.txt"), before) << "fault " << int(c.fault) << " room " << c.room;
    }
    const std::string log = game.TakeLog();

    // The player is told once, with the real file and the real cause; the log counts every failure but the
    // kill, the first few in full.
    const std::string path = game.context.GamePath + "\\userdata.txt";
    EXPECT_EQ(game.TakeOutput(), "messagebox: Pellavan | Could not save " + path +
                                     ": Permission denied. It keeps what it held before.\n");
    size_t logged = 0;
    for (size_t at = log.find(path + ": cannot be written"); at != std::string::npos;
         at = log.find(path, at + 1))
        ++logged;
    EXPECT_EQ(logged, LogSink::kLinesPerSource + 1u) << log;
    EXPECT_NE(log.find(": ... and " + std::to_string(cases.size() - 1 - LogSink::kLinesPerSource) +
                       " more like this"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("(No space left on device)"), std::string::npos);

    // A sound disk takes the next save whole, over what the killed one left beside it.
    disk.fault = Fault::None;
    save();
    EXPECT_EQ(game.folder.Read("userdata.txt"), after);
    EXPECT_FALSE(game.folder.Exists("userdata.txt.new"));
}

}  // namespace
}  // namespace pellavan
