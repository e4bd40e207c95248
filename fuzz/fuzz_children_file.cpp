#include "fuzz_game.h"

// A children file: header references, global objects and preferences on each line.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzGame& game = GameWith({
        {"Info/obj.txt", "hall\nobj\n0\n0\n0\n0\n<CurrentDirectory>\\data.txt\nnothing\n\n"},
        {"Info/data.txt", "nothing\nnothing\nnothing\nnothing\n"},
        {"Info/x/keep.txt", ""},  // a folder to go down into and up again, so an object may nest itself
        {"Info/deep.txt", "button\ndeep\n0\n0\n0\n0\nnothing\n<CurrentDirectory>\\deepkids.txt\n\n"},
        {"Info/deepkids.txt", "<CurrentDirectory>\\x\\..\\deep.txt\n"},
        {"Info/child.txt", "button\nchild\n0\n0\n0\n0\nnothing\nnothing\nxpos_1\n"},
    });
    return FuzzObjectReader(
        game,
        [](pellavan::GenericGameObject& object, pellavan::DataFileReader& reader) {
            object.ReadChildren(reader);
        },
        data, size);
}
