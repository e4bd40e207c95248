#include "fuzz_game.h"

// A children file: header references, global objects and preferences on each line.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzGame& game = *[] {
        auto* g = new FuzzGame;
        g->Write("Info/obj.txt", "hall\nobj\n0\n0\n0\n0\nnothing\n<CurrentDirectory>\\children.txt\n\n");
        g->Write("Info/child.txt", "button\nchild\n0\n0\n0\n0\nnothing\nnothing\nxpos_1\n");
        return g;
    }();
    game.Write("Info/children.txt", data, size);
    Build(game, "\\Info\\obj.txt");
    return 0;
}
