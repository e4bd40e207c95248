/*
 * Builds a fixed button object whose animation file names Info/frames.txt, and serves the fuzz
 * input as that frames file before each build.
 */
#include "fuzz_game.h"

// An object's frames file, with its position lines.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzGame& game = GameWith({
        {"Info/obj.txt", "button\nobj\n0\n0\n0\n0\n<CurrentDirectory>\\data.txt\nnothing\n\n"},
        {"Info/data.txt", "<CurrentDirectory>\\states.txt\n<CurrentDirectory>\\anim.txt\nnothing\nnothing\n"},
        {"Info/states.txt", "default\nnothing\na\nnothing\nx\nx\n"},
        {"Info/anim.txt", "p.bmp\n<CurrentDirectory>\\frames.txt\na\n10\nloop\nnothing\nf g\nstatedone\n"},
    });
    // Only frames.txt changes between runs; the four fixed files stay on the disk from the first
    // call.
    return FuzzObjectFile(game, "Info/frames.txt", data, size);
}
