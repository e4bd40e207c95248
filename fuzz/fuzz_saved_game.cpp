/*
 * Reads the input from memory as a saved game, against a registry that holds a single hall screen
 * with one child. It then saves that screen and the whole game, and releases the keeper.
 */
#include "fuzz_game.h"
#include "logic/screen_keeper.h"

// The saved game "userdata.txt", read at start and applied to the screen it names.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzGame& game = GameWith({
        {"Info/hall.txt", "hall\nhall\n0\n0\n0\n0\nnothing\n\\Info\\kids.txt\n\n"},
        {"Info/kids.txt", "\\Info\\kid.txt\n"},
        {"Info/kid.txt", "button\nkid\n0\n0\n0\n0\nnothing\nnothing\n\n"},
        {"Info/screens.txt", "\\Info\\hall.txt\n"},
    });
    // A new keeper is made on each run and released at its end, while the game context is shared.
    pellavan::ScreenKeeper keeper(game.context);
    keeper.InitializeScreenKeeper("\\Info\\screens.txt", game.context.TheLogicLayer);
    pellavan::TextLineSource source(std::string(reinterpret_cast<const char*>(data), size));
    // The reader is only given the name userdata.txt; nothing is read from the disk.
    pellavan::DataFileReader reader(source, "userdata.txt", game.context.log);
    keeper.ReadSavedGame(reader);
    // SaveScreen runs only when the registry returns the hall screen.
    if (auto screen = keeper.GetScreen("hall")) keeper.SaveScreen(screen);
    keeper.SaveGame("saved.txt");
    keeper.Release();
    game.Reset();
    return 0;
}
