/*
 * Fuzzes an animation's directive file: a game built once holds an object whose data file names a
 * states file and an animation file, and the animation file names dir.txt, which each input fills.
 */
#include "fuzz_game.h"

// An animation's directive file and the motion paths in it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Static, so these files are set up on the first input only and kept for every later one.
    static FuzzGame& game = GameWith({
        {"Info/obj.txt", "button\nobj\n0\n0\n0\n0\n<CurrentDirectory>\\data.txt\nnothing\n\n"},
        {"Info/data.txt", "<CurrentDirectory>\\states.txt\n<CurrentDirectory>\\anim.txt\nnothing\nnothing\n"},
        {"Info/states.txt", "default\nnothing\na\nnothing\nx\nx\n"},
        {"Info/anim.txt",
         "p.bmp\n<CurrentDirectory>\\frames.txt\na\n10\nnonloop\n<CurrentDirectory>\\dir."
         "txt\nf\nstatedone\n"},
        {"Info/frames.txt", "f\nnothing\nstable\nstable\n0\n0\n1\n1\nx\n"},
    });
    // The same dir.txt that anim.txt reaches through <CurrentDirectory>\dir.txt.
    return FuzzObjectFile(game, "Info/dir.txt", data, size);
}
