#include "engine/forwarding_object.h"
#include "engine/preferences.h"
#include "fuzz_game.h"

// The preferences text of a header or a children-file line.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzGame& game = *new FuzzGame;
    pellavan::ForwardingObject object(game.context);
    pellavan::ApplyPreferences(object, std::string(reinterpret_cast<const char*>(data), size),
                               {game.context.log, "fuzz", 1});
    game.Reset();
    return 0;
}
