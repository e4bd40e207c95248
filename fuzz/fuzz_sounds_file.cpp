/*
 * Reads the input from memory as the sounds file of a patient object whose data file names
 * nothing, then turns the object on and off.
 */
#include "fuzz_game.h"

// An object's sounds file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzGame& game = GameWith({
        {"Info/obj.txt", "patient\nobj\n0\n0\n0\n0\n<CurrentDirectory>\\data.txt\nnothing\n\n"},
        {"Info/data.txt", "nothing\nnothing\nnothing\nnothing\n"},
    });
    return FuzzObjectReader(
        game,
        [](pellavan::GenericGameObject& object, pellavan::DataFileReader& reader) {
            // The reader gets the object behind the forwarding wrapper.
            object.ReadSounds(reader);
        },
        data, size);
}
