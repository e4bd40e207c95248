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

}  // namespace pellavan
