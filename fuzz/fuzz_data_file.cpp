#include "fuzz_game.h"

// An object's data file; its lines may name the fixed sounds file and scripts list beside it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzGame& game = GameWith({
        {"Info/obj.txt", "button\nobj\n0\n0\n0\n0\n<CurrentDirectory>\\data.txt\nnothing\n\n"},
        {"Info/sounds.txt", "a\nb.wav\nloop\nload_x\n"},
        {"Info/scripts.txt", "s\n<CurrentDirectory>\\s.txt\n-\n"},
        {"Info/s.txt", "begin\nend\n"},
    });
    return FuzzObjectFile(game, "Info/data.txt", data, size);
}
