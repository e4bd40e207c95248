#pragma once
#include <cstdint>

namespace pellavan {

// Milliseconds since an arbitrary start; every timer and "time now" of the game reads one Clock.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual int64_t NowMs() const = 0;
};

// The clock of headless runs and tests: it moves only when told to.
class VirtualClock final : public Clock {
  public:
    int64_t NowMs() const override { return now_; }
    void Set(int64_t ms) { now_ = ms; }

  private:
    int64_t now_ = 0;
};

// A clock that stands still while paused and goes on from there, so everything that runs on it (timers,
// animations, the frame tick) waits out the pause as if no time had passed.
class PausableClock final : public Clock {
  public:
    explicit PausableClock(const Clock& inner) : inner_(inner) {}
    int64_t NowMs() const override { return paused_ ? pausedAt_ : inner_.NowMs() - pausedFor_; }
    bool Paused() const { return paused_; }
    void SetPaused(bool paused) {
        if (paused == paused_) return;
        if (paused) {
            pausedAt_ = NowMs();
        } else {
            pausedFor_ = inner_.NowMs() - pausedAt_;
        }
        paused_ = paused;
    }

  private:
    const Clock& inner_;
    bool paused_ = false;
    int64_t pausedAt_ = 0;
    int64_t pausedFor_ = 0;
};

}  // namespace pellavan
