/*
 * Serves the input as the regions file that frame f of frames.txt names. It then builds the button
 * object, which reaches that file through its data, anim and frames files.
 */
#include "fuzz_game.h"

// A frame's regions file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzGame& game = GameWith({
        {"Info/obj.txt", "button\nobj\n0\n0\n0\n0\n<CurrentDirectory>\\data.txt\nnothing\n\n"},
        {"Info/data.txt", "<CurrentDirectory>\\states.txt\n<CurrentDirectory>\\anim.txt\nnothing\nnothing\n"},
        {"Info/states.txt", "default\nnothing\na\nnothing\nx\nx\n"},
        {"Info/anim.txt", "p.bmp\n<CurrentDirectory>\\frames.txt\na\n10\nloop\nnothing\nf\nstatedone\n"},
        {"Info/frames.txt", "f\n<CurrentDirectory>\\regions.txt\nstable\nstable\n0\n0\n10\n10\nx\n"},
    });
    // Only regions.txt changes between runs.
    return FuzzObjectFile(game, "Info/regions.txt", data, size);
}
