/*
 * Tests TimerService against a VirtualClock, whose time moves only through Set or AdvanceTo. Start
 * registers a periodic callback and returns its id, and AdvanceTo steps the clock to each due time
 * in turn and fires what is due. FireDue runs only what is due at the current time, while
 * StopWhen, Kill and NextDue change or report the schedule. Callbacks record the clock time and
 * id, so the tests check exact firing order, including callbacks that stop the run or kill timers.
 */
#include "platform/timer_service.h"

#include <gtest/gtest.h>

#include <vector>

namespace pellavan {
namespace {

struct Firing {
    int64_t at;
    uint32_t id;
    // The defaulted equality lets whole vectors of firings be compared with EXPECT_EQ.
    friend bool operator==(const Firing&, const Firing&) = default;
};

TEST(TimerService, VirtualWaitFiresEachTimerAtItsDueTimesInOrder) {
    VirtualClock clock;
    TimerService timers(clock);
    std::vector<Firing> fired;
    auto record = [&](uint32_t id) { fired.push_back({clock.NowMs(), id}); };
    const uint32_t tick = timers.Start(50, record);
    const uint32_t anim = timers.Start(100, record);
    const uint32_t slow = timers.Start(75, record);
    timers.AdvanceTo(clock, 160);
    // Ties at 100 and 150 go by id.
    const std::vector<Firing> expected{{50, tick},  {75, slow},  {100, tick},
                                       {100, anim}, {150, tick}, {150, slow}};
    EXPECT_EQ(fired, expected);
    EXPECT_EQ(clock.NowMs(), 160);
}

TEST(TimerService, NothingFiresOnceTheStopHolds) {
    VirtualClock clock;
    TimerService timers(clock);
    bool stop = false;
    timers.StopWhen([&] { return stop; });
    std::vector<Firing> fired;
    auto record = [&](uint32_t id) { fired.push_back({clock.NowMs(), id}); };
    const uint32_t first = timers.Start(50, [&](uint32_t id) {
        record(id);
        if (clock.NowMs() == 100) stop = true;
    });
    const uint32_t twin = timers.Start(50, record);  // due with the first, after it
    const uint32_t other = timers.Start(60, record);
    timers.AdvanceTo(clock, 500);
    const std::vector<Firing> expected{{50, first}, {50, twin}, {60, other}, {100, first}};
    EXPECT_EQ(fired, expected);
    EXPECT_EQ(clock.NowMs(), 100);  // the clock stays where the stop came
    timers.FireDue();
    EXPECT_EQ(fired.size(), expected.size());
    stop = false;
    // Only twin is still due at 100; other is not due until 120, so exactly one more firing
    // happens.
    timers.FireDue();  // what was left due runs once the stop is lifted
    EXPECT_EQ(fired.size(), expected.size() + 1);
}

TEST(TimerService, SplitWaitsFireOncePerPeriodInAll) {
    VirtualClock clock;
    TimerService timers(clock);
    int count = 0;
    timers.Start(50, [&](uint32_t) { ++count; });
    // The steps total 1000 ms and do not land on multiples of 50, so the count of 20 shows no
    // period is lost or doubled across split waits.
    for (int step : {30, 30, 30, 30, 880}) timers.AdvanceTo(clock, clock.NowMs() + step);
    EXPECT_EQ(count, 1000 / 50);
}

TEST(TimerService, AFallenBehindTimerFiresOnceAndKeepsItsPeriodFromNow) {
    VirtualClock clock;
    TimerService timers(clock);
    std::vector<int64_t> fired;
    timers.Start(50, [&](uint32_t) { fired.push_back(clock.NowMs()); });
    clock.Set(400);  // a long stall
    timers.FireDue();
    EXPECT_EQ(fired, std::vector<int64_t>{400});
    // After the jump to 400 the timer fires once, not eight times, and its next due time is 400 +
    // 50.
    EXPECT_EQ(timers.NextDue(), 450);
}

TEST(TimerService, IdsAreNeverSharedAndKilledTimersStaySilent) {
    VirtualClock clock;
    TimerService timers(clock);
    int second = 0;
    uint32_t secondId = 0;
    // Both timers are due at 10 and the first fires before the second, so its kill lands before
    // the second's turn.
    const uint32_t first = timers.Start(10, [&](uint32_t) { timers.Kill(secondId); });
    secondId = timers.Start(10, [&](uint32_t) { ++second; });
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, secondId);
    timers.AdvanceTo(clock, 100);
    EXPECT_EQ(second, 0);  // killed by the first timer's callback before its turn
    timers.Kill(12345);    // unknown ids do nothing
    EXPECT_EQ(timers.RunningCount(), 1u);
}

TEST(TimerService, ACallbackMayStopItsOwnTimer) {
    VirtualClock clock;
    TimerService timers(clock);
    int count = 0;
    timers.Start(20, [&](uint32_t id) {
        ++count;
        timers.Kill(id);
    });
    timers.AdvanceTo(clock, 200);
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(timers.NextDue().has_value());
}

}  // namespace
}  // namespace pellavan
