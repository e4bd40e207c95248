#include "fuzz_game.h"

// A children file: header references, global objects and preferences on each line.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzGame& game = GameWith({
        {"Info/obj.txt",
         "hall\nobj\n0\n0\n0\n0\n<CurrentDirectory>\\data.txt\n<CurrentDirectory>\\children.txt\n\n"},
        {"Info/data.txt", "nothing\nnothing\nnothing\nnothing\n"},
        {"Info/x/keep.txt", ""},  // a folder to go down into and up again, so one object may nest itself
        {"Info/child.txt", "button\nchild\n0\n0\n0\n0\nnothing\nnothing\nxpos_1\n"},
    });
    return FuzzObjectFile(game, "Info/children.txt", data, size);
}
