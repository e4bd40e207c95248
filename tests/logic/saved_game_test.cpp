#include <gtest/gtest.h>

#include "engine/forwarding_object.h"
#include "engine/game_object_memento.h"
#include "shell/game_screen.h"
#include "logic/game_logic_layer.h"
#include "logic/screen_keeper.h"
#include "platform/exit_signal.h"
#include "shell/start_game.h"
#include "engine/object_creation.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

// A game folder with a tray, a hall holding a nurse, and a global tool; started like the game starts.
struct SavedGame : testing::TestGame {
    SavedGame() {
        folder.Write("Info/states.txt", "default\nnothing\nnothing\nnothing\nx\nx\nwave\nnothing\nnothing\nnothing\nx\nx\n");
        folder.Write("Info/data.txt", "<CurrentDirectory>\\states.txt\nnothing\nnothing\nnothing\n");
        folder.Write("Info/tools.txt", "hall\ntools\n0\n0\n0\n0\nnothing\nnothing\n\n");
        folder.Write("Info/cursors.txt", "hall\ncursors\n0\n0\n0\n0\nnothing\nnothing\n\n");
        folder.Write("Info/hall.txt", "hall\nfloor1hall1\n0\n0\n0\n0\nnothing\n<CurrentDirectory>\\kids.txt\n\n");
        folder.Write("Info/nurse.txt", "patient\nnurse\n0\n0\n0\n0\n<CurrentDirectory>\\data.txt\nnothing\n\n");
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
        EXPECT_THROW(game.Send("exitgame"), ExitSignal);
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
    game.folder.Write("userdata.txt", "begin\nbegin\nfloor1hall1\ndefault\n0\n0\nTrue\nbegin\nnurse\nwave\n12\n");
    game.Start();
    game.Send("cs_floor1hall1");
    auto nurse = *game.Layer().m_ptrCurrentScreen->Children().Find("nurse");
    EXPECT_EQ(nurse->xpos(), 12);  // read up to where the file broke off
    game.Send("resetgame");
    EXPECT_FALSE(game.folder.Exists("userdata.txt"));
    EXPECT_THROW(game.Send("exitgame"), ExitSignal);
    RunExitSteps(game.context);
    EXPECT_FALSE(game.folder.Exists("userdata.txt"));  // a reset game is not saved at exit
    EXPECT_TRUE(game.folder.Exists("HelpSys.txt"));     // the hints given are
}

}  // namespace
}  // namespace pellavan
