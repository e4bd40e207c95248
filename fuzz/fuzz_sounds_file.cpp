#include "fuzz_game.h"

// An object's sounds file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzGame& game = *[] {
        auto* g = new FuzzGame;
        g->Write("Info/obj.txt", "patient\nobj\n0\n0\n0\n0\n<CurrentDirectory>\\data.txt\nnothing\n\n");
        g->Write("Info/data.txt", "nothing\nnothing\n<CurrentDirectory>\\sounds.txt\nnothing\n");
        return g;
    }();
    game.Write("Info/sounds.txt", data, size);
    Build(game, "\\Info\\obj.txt");
    return 0;
}
