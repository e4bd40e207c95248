#include "fuzz_game.h"

// The header file of an object, built by the factory with whatever data and children it names.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzGame& game = GameWith({});
    return FuzzObjectFile(game, "Info/obj.txt", data, size);
}
