#include "shell/game_services.h"

namespace pellavan {

GameServices::GameServices(System& system, const Clock& clock, uint64_t seed, const std::string& gamePath,
                           FileSystem* files_)
    : timers(clock),
      files(files_ ? *files_ : ownFiles),
      random(seed),
      context(system, clock, timers, files, random) {
    context.GamePath = gamePath;
}

}  // namespace pellavan
