#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/random.h"
#include "platform/system.h"
#include "platform/timer_service.h"
#include "text/log_sink.h"
#include "text/reading_places.h"

namespace pellavan {

class TestingObject;

// The bottom of the game's context: the platform services, the game folder, the log and the event log.
// Each layer above adds what it keeps at module level in a context of its own derived from this one.
class TextContext {
  public:
    TextContext(System& system, const Clock& clock, TimerService& timers, FileSystem& files, Random& random);
    ~TextContext();
    TextContext(const TextContext&) = delete;
    TextContext& operator=(const TextContext&) = delete;

    System& system;
    const Clock& clock;
    TimerService& timers;
    FileSystem& files;
    Random& random;
    LogSink log;
    ReadingPlaces Reading;
    // Set by "exitgame", the window's close or a failed drawing set-up: game code stops running (no further
    // statement, message or timer), and the main loop ends the run in order once it has control back.
    bool ExitRequested = false;
    // The content checker runs: loading also reports faults that play gets past unnoticed.
    bool CheckingContent = false;

    std::string GamePath;  // disk folder of the game, no trailing separator
    // Writing game files: off when the game folder cannot be written (the game plays without saving), and
    // the files whose failed write the player has been told of, so each is told once.
    bool GameFolderReadOnly = false;
    std::set<std::string> WriteFailuresShown;
    std::unique_ptr<TestingObject> EventLog;

    // The seed of everything "seeded from the clock": the run's --seed when given, else the time now.
    std::optional<uint64_t> SeedOverride;
    uint64_t ClockSeed() const { return SeedOverride ? *SeedOverride : static_cast<uint64_t>(clock.NowMs()); }
};

}  // namespace pellavan
