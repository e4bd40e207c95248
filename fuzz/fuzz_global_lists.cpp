#include "fuzz_game.h"
#include "shell/global_registries.h"

// The global sound, script and object lists read at start-up; one input serves all three.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzGame& game = *[] {
        auto* g = new FuzzGame;
        g->Write("Info/obj.txt", "button\nobj\n0\n0\n0\n0\nnothing\nnothing\n\n");
        return g;
    }();
    for (const char* list :
         {"Info/globalsoundstates.txt", "Info/globalscriptstates.txt", "Info/globalgameobjects.txt"})
        game.Write(list, data, size);
    pellavan::LoadGlobalSoundStates(game.context);
    pellavan::LoadGlobalScriptStates(game.context);
    pellavan::LoadGlobalGameObjects(game.context);
    game.context.ReleasingGlobals = true;
    for (const auto& object : game.context.GlobalObjects->Snapshot()) object->Release(true);
    game.context.ReleasingGlobals = false;
    game.context.GlobalObjects->Clear();
    game.context.GlobalSoundStates->Clear();
    game.context.GlobalScriptStates->Clear();
    game.Reset();
    return 0;
}
