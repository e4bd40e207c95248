#include "platform/timer_service.h"

#include <algorithm>

namespace pellavan {

uint32_t TimerService::Start(int64_t intervalMs, Callback callback) {
    // Ids grow; after a wrap-around, ids still running are skipped so an id is never shared.
    do {
        ++lastId_;
    } while (lastId_ == 0 || timers_.count(lastId_) != 0);
    const int64_t interval = std::max(intervalMs, kMinimumIntervalMs);
    const int64_t due = clock_.NowMs() + interval;
    timers_[lastId_] = Timer{interval, due, std::move(callback)};
    queue_.emplace(due, lastId_);
    return lastId_;
}

void TimerService::Kill(uint32_t id) {
    const auto it = timers_.find(id);
    if (it == timers_.end()) return;
    queue_.erase({it->second.due, id});
    timers_.erase(it);
}

std::optional<int64_t> TimerService::NextDue() const {
    if (queue_.empty()) return std::nullopt;
    return queue_.begin()->first;
}

void TimerService::FireDue() {
    if (firing_) return;  // callbacks never nest
    firing_ = true;
    const int64_t now = clock_.NowMs();
    // Callbacks never nest, even when one of them throws.
    struct Firing {
        bool& firing;
        ~Firing() { firing = false; }
    } firing{firing_};
    // A timer that fires is due again after `now`, and one started meanwhile is due after it too, so
    // taking the soonest until it lies ahead fires what was due, in order, each once.
    while (!queue_.empty() && queue_.begin()->first <= now) {
        if (Stopped()) return;
        auto next = queue_.extract(queue_.begin());
        const uint32_t id = next.value().second;
        Timer& timer = timers_.find(id)->second;
        timer.due += timer.interval;
        if (timer.due <= now) timer.due = now + timer.interval;
        next.value().first = timer.due;
        queue_.insert(std::move(next));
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
