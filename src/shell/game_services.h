#pragma once
#include <cstdint>
#include <string>

#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/random.h"
#include "platform/system.h"
#include "platform/timer_service.h"
#include "shell/game_context.h"

namespace pellavan {

// The services one game runs on, assembled in one place for the program, tests, benchmarks and fuzzers:
// timers on the run's clock, the file layer, random numbers from the run's seed, and the context over them.
// The platform's warnings go to the context's log while the services live.
struct GameServices {
    // `files` replaces the file layer (a test's faulty disk); by default the services have their own.
    GameServices(System& system, const Clock& clock, uint64_t seed, const std::string& gamePath,
                 FileSystem* files = nullptr);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    TimerService timers;
    FileSystem ownFiles;
    FileSystem& files;
    Random random;
    GameContext context;
};

}  // namespace pellavan
