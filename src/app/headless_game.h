#pragma once
#include <cstdint>
#include <ostream>
#include <string>

#include "app/sound_service.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/headless_system.h"
#include "platform/random.h"
#include "platform/timer_service.h"
#include "shell/game_context.h"
#include "shell/game_services.h"

namespace pellavan {

// A whole game's services without a window: message boxes printed to `out`, a virtual clock, the virtual
// audio device, real files, real decoding and real drawing into memory. Tests and benchmarks build on it.
struct HeadlessGame {
    HeadlessGame(std::ostream& out, const std::string& gamePath, uint64_t seed = 1);
    // The same on the caller's file system, which must outlive the game (a test's failing disk).
    HeadlessGame(std::ostream& out, const std::string& gamePath, FileSystem& fileSystem, uint64_t seed = 1);

  private:
    HeadlessGame(std::ostream& out, const std::string& gamePath, FileSystem* fileSystem, uint64_t seed);

  public:
    // Moves the clock on, firing every timer due on the way.
    void Wait(int64_t ms) { timers.AdvanceTo(clock, clock.NowMs() + ms); }

    HeadlessSystem system;
    VirtualClock clock;
    SoundService sound{clock, false};
    GameServices services;
    TimerService& timers = services.timers;
    FileSystem& files = services.files;
    Random& random = services.random;
    GameContext& context = services.context;
};

}  // namespace pellavan
