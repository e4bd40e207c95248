#include "shell/game_services.h"

namespace pellavan {

GameServices::GameServices(System& system, const Clock& clock, uint64_t seed, const std::string& gamePath)
    : timers(clock), random(seed), context(system, clock, timers, files, random) {
    context.GamePath = gamePath;
}

}  // namespace pellavan
