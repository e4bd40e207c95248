/*
 * Reads the input from memory as the states file of a button whose header ends with state_b. Its
 * animation lists frames f and g, each with its own record in frames.txt. The object is then
 * turned on and off.
 */
#include "fuzz_game.h"

// An object's states file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzGame& game = GameWith({
        {"Info/obj.txt", "button\nobj\n0\n0\n0\n0\n<CurrentDirectory>\\data.txt\nnothing\nstate_b\n"},
        {"Info/data.txt", "nothing\n<CurrentDirectory>\\anim.txt\nnothing\nnothing\n"},
        {"Info/anim.txt", "p.bmp\n<CurrentDirectory>\\frames.txt\na\n10\nloop\nnothing\nf g\nstatedone\n"},
        {"Info/frames.txt", "f\nnothing\nstable\nstable\n0\n0\n1\n1\nx\ng\nnothing\n5\n5\n0\n0\n1\n1\nx\n"},
    });
    return FuzzObjectReader(
        game,
        [](pellavan::GenericGameObject& object, pellavan::DataFileReader& reader) {
            // The states are read into the object behind the forwarding wrapper, before TurnOn
            // enters one of them.
            object.ReadStates(reader);
        },
        data, size);
}
