#include "fuzz_game.h"

// An object's sounds file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzGame& game = GameWith({
        {"Info/obj.txt", "patient\nobj\n0\n0\n0\n0\n<CurrentDirectory>\\data.txt\nnothing\n\n"},
        {"Info/data.txt", "nothing\nnothing\n<CurrentDirectory>\\sounds.txt\nnothing\n"},
    });
    return FuzzObjectFile(game, "Info/sounds.txt", data, size);
}
