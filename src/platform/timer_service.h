#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "platform/clock.h"

namespace pellavan {

// Periodic timers without a window. Callbacks run on the caller's thread from FireDue, one at a time,
// in due-time order (ties by id). A timer that fell behind fires once and then keeps its period from now.
class TimerService {
  public:
    using Callback = std::function<void(uint32_t id)>;
    static constexpr int64_t kMinimumIntervalMs = 10;

    explicit TimerService(const Clock& clock) : clock_(clock) {}

    // Returns a non-zero id that no running timer holds.
    uint32_t Start(int64_t intervalMs, Callback callback);
    void Kill(uint32_t id);
    bool IsRunning(uint32_t id) const { return timers_.count(id) != 0; }
    size_t RunningCount() const { return timers_.size(); }

    std::optional<int64_t> NextDue() const;
    // Fires every timer due at the clock's present time.
    void FireDue();
    // Moves a virtual clock to `target`, firing every timer due on the way at its own due time.
    void AdvanceTo(VirtualClock& clock, int64_t target);
    // Once `stop` holds, no further callback fires: FireDue drops the rest of what was due and AdvanceTo
    // leaves the clock where the last callback ran. Empty means never.
    void StopWhen(std::function<bool()> stop) { stop_ = std::move(stop); }

  private:
    struct Timer {
        int64_t interval;
        int64_t due;
        Callback callback;
    };
    const Clock& clock_;
    std::map<uint32_t, Timer> timers_;
    // Every running timer as (due, id), soonest first: the next one due is found without a walk.
    std::set<std::pair<int64_t, uint32_t>> queue_;
    uint32_t lastId_ = 0;
    bool firing_ = false;
    std::function<bool()> stop_;

    bool Stopped() const { return stop_ && stop_(); }
};

}  // namespace pellavan
