#include "fuzz_game.h"
#include "logic/screen_keeper.h"
#include "shell/global_registries.h"

// Random messages into a loaded screen and into the logic layer above it: no crash, no hang, no endless
// routing. The first byte picks the receiver, the rest is the message.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzGame& game = *[] {
        auto* g = &GameWith({
            {"Info/states.txt",
             "default\nnothing\nnothing\nnothing\nx\nx\nbetter1\nnothing\nnothing\nnothing\nx\nx\n"},
            {"Info/data.txt", "<CurrentDirectory>\\states.txt\nnothing\nnothing\nnothing\n"},
            {"Info/hall.txt", "hall\nfloor1hall1\n0\n0\n0\n0\nnothing\n\\Info\\kids.txt\n\n"},
            {"Info/room.txt", "hall\nemptyroom1\n0\n0\n0\n0\nnothing\n\\Info\\kids.txt\n\n"},
            {"Info/tools.txt", "hall\ntools\n0\n0\n0\n0\nnothing\nnothing\n\n"},
            {"Info/kids.txt", "\\Info\\patient.txt\n\\Info\\sign.txt\n"},
            {"Info/patient.txt", "patient\nbunny\n0\n0\n0\n0\n<CurrentDirectory>\\data.txt\nnothing\n\n"},
            {"Info/sign.txt", "button\nsign\n0\n0\n0\n0\nnothing\nnothing\n\n"},
            {"Info/screens.txt", "\\Info\\hall.txt\n\\Info\\room.txt\n\\Info\\tools.txt\n"},
            // Global objects, so that "addglobalobj" has something to add.
            {"Info/nurse.txt",
             "patient\nnurse\n0\n0\n0\n0\n<CurrentDirectory>\\data.txt\n\\Info\\pocket.txt\n\n"},
            {"Info/pocket.txt", "\\Info\\sign.txt\n"},
            {"Info/scalpeltool.txt", "tool\nscalpeltool\n0\n0\n0\n0\nnothing\nnothing\n\n"},
            {"Info/globalgameobjects.txt", "\\Info\\nurse.txt\n\\Info\\scalpeltool.txt\n"},
        });
        pellavan::LoadGlobalGameObjects(g->context);
        auto& layer = *g->context.TheLogicLayer;
        layer.m_ptrScreenKeeper = std::make_unique<pellavan::ScreenKeeper>(g->context);
        layer.m_ptrScreenKeeper->InitializeScreenKeeper("\\Info\\screens.txt", g->context.TheLogicLayer);
        layer.m_ptrToolsLayer = layer.m_ptrScreenKeeper->GetScreen("tools");
        layer.Route("cs_floor1hall1");
        return g;
    }();
    if (size == 0) return 0;
    std::string message(reinterpret_cast<const char*>(data) + 1, size - 1);
    const bool verify = data[0] & 1;
    bool isValid = false;
    auto& layer = *game.context.TheLogicLayer;
    try {
        if (data[0] & 2) {
            layer.HandleMessage(message, nullptr, verify, isValid);
        } else if (layer.m_ptrCurrentScreen) {
            layer.m_ptrCurrentScreen->HandleMessage(message, nullptr, verify, isValid);
        }
    } catch (const pellavan::ExitSignal&) {
        // A fatal data error ends the program on purpose.
    }
    // "exitgame" asks to end the program: that is an answer, not a failure, and the next input plays on.
    game.context.ExitRequested = false;
    if (!layer.m_ptrCurrentScreen) layer.Route("cs_floor1hall1");
    game.Reset();
    return 0;
}
