#include "fuzz_game.h"

// An object's scripts list; its records may name the script file beside it, whose subscripts may name the
// list itself.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzGame& game = GameWith({
        {"Info/obj.txt", "tool\nobj\n0\n0\n0\n0\n<CurrentDirectory>\\data.txt\nnothing\n\n"},
        {"Info/data.txt", "nothing\nnothing\nnothing\nnothing\n"},
        {"Info/s.txt", "begin\nsubscript <CurrentDirectory>\\scripts.txt\nend\n"},
    });
    return FuzzObjectReader(
        game,
        [](pellavan::GenericGameObject& object, pellavan::DataFileReader& reader) {
            object.ReadScriptsList(reader);
        },
        data, size);
}
