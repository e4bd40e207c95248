/*
 * PausableClock reads an underlying clock but stands still while paused and goes on from where it
 * stood, so time spent paused is left out of its reading.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace pellavan {
namespace {

TEST(PausableClock, StandsWhilePausedAndGoesOnFromThere) {
    VirtualClock real;
    real.Set(1000);
    PausableClock clock(real);
    EXPECT_EQ(clock.NowMs(), 1000);
    struct Step {
        int64_t realMs;
        bool paused;  // set at this moment
        int64_t expected;
    };
    // Trace: paused at 1500, it reads 1500 through 4000; unpaused at 4000, 4200 reads 1700, so the
    // 2500 ms pause is dropped; the second pause from 5000 to 9000 drops 4000 more, so 9100 reads
    // 2600.
    for (const Step& step :
         {Step{1500, true, 1500}, Step{4000, true, 1500}, Step{4000, false, 1500}, Step{4200, false, 1700},
          Step{5000, true, 2500}, Step{9000, false, 2500}, Step{9100, false, 2600}}) {
        real.Set(step.realMs);
        clock.SetPaused(step.paused);
        EXPECT_EQ(clock.NowMs(), step.expected) << step.realMs;
        EXPECT_EQ(clock.Paused(), step.paused);
    }
}

}  // namespace
}  // namespace pellavan
