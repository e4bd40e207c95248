#include "fuzz_game.h"

// An object's animation file, with the frames file and a directive file beside it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzGame& game = GameWith({
        {"Info/obj.txt", "button\nobj\n0\n0\n0\n0\n<CurrentDirectory>\\data.txt\nnothing\n\n"},
        {"Info/data.txt", "<CurrentDirectory>\\states.txt\n<CurrentDirectory>\\anim.txt\nnothing\nnothing\n"},
        {"Info/states.txt", "default\nnothing\na\nnothing\nx\nx\n"},
        {"Info/frames.txt", "f\nnothing\nstable\nstable\n0\n0\n1\n1\nx\ng\nnothing\n5\n5\n0\n0\n1\n1\nx\n"},
        {"Info/dir.txt", "spline\nu\nu\nloop\nl\n5\n0 10\n0 10\nx\nx\n"},
    });
    return FuzzObjectFile(game, "Info/anim.txt", data, size);
}
