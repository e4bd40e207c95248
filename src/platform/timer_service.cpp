#include "platform/timer_service.h"

#include <algorithm>
#include <vector>

namespace pellavan {

uint32_t TimerService::Start(int64_t intervalMs, Callback callback) {
    // Ids grow; after a wrap-around, ids still running are skipped so an id is never shared.
    do {
        ++lastId_;
    } while (lastId_ == 0 || timers_.count(lastId_) != 0);
    const int64_t interval = std::max(intervalMs, kMinimumIntervalMs);
    timers_[lastId_] = Timer{interval, clock_.NowMs() + interval, std::move(callback)};
    return lastId_;
}

void TimerService::Kill(uint32_t id) {
    timers_.erase(id);
}

std::optional<int64_t> TimerService::NextDue() const {
    std::optional<int64_t> next;
    for (const auto& [id, timer] : timers_) {
        if (!next || timer.due < *next) next = timer.due;
    }
    return next;
}

void TimerService::FireDue() {
    if (firing_) return;  // callbacks never nest
    firing_ = true;
    const int64_t now = clock_.NowMs();
    std::vector<std::pair<int64_t, uint32_t>> due;
    for (const auto& [id, timer] : timers_) {
        if (timer.due <= now) due.emplace_back(timer.due, id);
    }
    std::sort(due.begin(), due.end());
    // Callbacks never nest, even when one of them throws.
    struct Firing {
        bool& firing;
        ~Firing() { firing = false; }
    } firing{firing_};
    for (const auto& [when, id] : due) {
        if (Stopped()) return;
        auto it = timers_.find(id);
        if (it == timers_.end() || it->second.due > now) continue;  // killed or restarted meanwhile
        Timer& timer = it->second;
        timer.due += timer.interval;
        if (timer.due <= now) timer.due = now + timer.interval;
        Callback callback = timer.callback;  // the callback may kill its own timer
        callback(id);
    }
}

void TimerService::AdvanceTo(VirtualClock& clock, int64_t target) {
    for (;;) {
        if (Stopped()) return;
        const auto next = NextDue();
        if (!next || *next > target) break;
        clock.Set(std::max(*next, clock.NowMs()));
        FireDue();
    }
    clock.Set(std::max(target, clock.NowMs()));
}

}  // namespace pellavan
