#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "support/test_game.h"

namespace pellavan {
namespace {

// The beep is heard in the game's own sound: a soft 880 Hz tone of 150 ms that starts and ends at silence,
// so it neither clicks nor clips. A headless run still prints it.
TEST(Beep, PlaysASoftShortToneThroughTheGamesSound) {
    testing::TestGame game;
    game.system.Beep();
    EXPECT_EQ(game.TakeOutput(), "beep\n");

    const size_t frames = PcmBuffer::kRate / 2;
    std::vector<int16_t> mixed(frames * PcmBuffer::kChannels);
    game.sound.Engine().GetMixer().Mix(mixed.data(), frames);
    std::vector<int> left;
    for (size_t i = 0; i < frames; ++i) {
        EXPECT_EQ(mixed[2 * i], mixed[2 * i + 1]) << "both sides alike, frame " << i;
        left.push_back(mixed[2 * i]);
    }
    const auto first = std::find_if(left.begin(), left.end(), [](int s) { return s != 0; });
    const auto last = std::find_if(left.rbegin(), left.rend(), [](int s) { return s != 0; }).base();
    ASSERT_LT(first, last) << "no tone at all";
    const double seconds = static_cast<double>(last - first) / PcmBuffer::kRate;
    EXPECT_NEAR(seconds, 0.150, 0.002);

    int crossings = 0, peak = 0, previous = 0;
    for (auto s = first; s != last; ++s) {
        if (*s != 0 && previous != 0 && (*s > 0) != (previous > 0)) ++crossings;
        if (*s != 0) previous = *s;
        peak = std::max(peak, std::abs(*s));
    }
    EXPECT_NEAR(crossings / (2 * seconds), 880.0, 880.0 * 0.01);
    EXPECT_GT(peak, 32767 / 10) << "loud enough to be heard";
    EXPECT_LT(peak, 32767 / 2) << "soft, far from clipping";

    // Within the first and last millisecond the tone is still close to silence.
    const int edge = PcmBuffer::kRate / 1000;
    for (auto s = first; s != first + edge; ++s) EXPECT_LT(std::abs(*s), peak / 10);
    for (auto s = last - edge; s != last; ++s) EXPECT_LT(std::abs(*s), peak / 10);
}

}  // namespace
}  // namespace pellavan
