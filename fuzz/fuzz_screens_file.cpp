/*
 * Serves the input as the screen registry and asks it for four names. Two have header files on the
 * disk, "tools" has none, and the last name is empty. Each screen that is found is freed again.
 */
#include "fuzz_game.h"
#include "logic/screen_keeper.h"

// The screen registry "screens.txt", and asking it for the screens it names.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzGame& game = GameWith({
        {"Info/hall.txt", "hall\nhall\n0\n0\n0\n0\nnothing\nnothing\n\n"},
        {"Info/game.txt", "subgame\nrace\n0\n0\n0\n0\nnothing\nnothing\n\n"},
    });
    game.Serve("Info/screens.txt", data, size);
    pellavan::ScreenKeeper keeper(game.context);
    keeper.InitializeScreenKeeper("\\Info\\screens.txt", game.context.TheLogicLayer);
    // The empty name checks lookups that carry no name at all.
    for (const char* name : {"hall", "race", "tools", ""}) {
        if (auto screen = keeper.GetScreen(name)) keeper.FreeToReleaseScreen(screen);
    }
    keeper.Release();
    game.Reset();
    return 0;
}
