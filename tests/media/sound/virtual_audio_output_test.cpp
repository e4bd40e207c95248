/*
 * Each test drives a Mixer through a VirtualAudioOutput tied to a VirtualClock: it sets the clock,
 * calls Sync, then reads the voice's state. The tests show that Sync advances running voices by
 * the virtual time passed since the previous Sync, or since the output was made, and stops a voice
 * at the end of its buffer.
 */
#include "media/sound/virtual_audio_output.h"

#include <gtest/gtest.h>

#include <memory>

#include "media/sound/mixer.h"

namespace pellavan {
namespace {

// The sample count is the frame count times kChannels; the cast truncates, so a fraction of a
// frame is dropped.
std::shared_ptr<const PcmBuffer> Silence(double seconds) {
    return std::make_shared<PcmBuffer>(
        std::vector<int16_t>(static_cast<size_t>(seconds * PcmBuffer::kRate) * PcmBuffer::kChannels));
}

class VirtualAudioOutputTest : public ::testing::Test {
  protected:
    Mixer::VoiceId Start(double seconds) {
        AudioLock lock(output);
        const Mixer::VoiceId voice = mixer.CreateVoice();
        mixer.SetBuffer(voice, Silence(seconds));
        mixer.Run(voice);
        return voice;
    }
    VirtualClock clock;
    Mixer mixer;
    VirtualAudioOutput output{clock, mixer};
};

TEST_F(VirtualAudioOutputTest, AOneSecondSoundEndsWithTheVirtualSecond) {
    const Mixer::VoiceId voice = Start(1.0);
    // 999 ms is just short of the one-second buffer, so the voice still runs; 1001 ms is just past
    // it.
    clock.Set(999);
    output.Sync();
    EXPECT_TRUE(mixer.Running(voice));
    EXPECT_FALSE(mixer.ReachedEnd(voice));
    clock.Set(1001);
    output.Sync();
    EXPECT_FALSE(mixer.Running(voice));
    EXPECT_TRUE(mixer.ReachedEnd(voice));
}

// 44.1 frames per millisecond: rounding each step on its own would lose 0.1 frame a millisecond.
TEST_F(VirtualAudioOutputTest, ManySmallStepsAddUpWithoutDrift) {
    const Mixer::VoiceId voice = Start(3.0);
    for (int ms = 1; ms <= 1000; ++ms) {
        clock.Set(ms);
        output.Sync();
    }
    // A thousand 1 ms syncs must add up to exactly one second, so the elapsed time is counted as a
    // whole rather than step by step.
    EXPECT_DOUBLE_EQ(mixer.Position(voice), 1.0);
    output.Sync();
    EXPECT_DOUBLE_EQ(mixer.Position(voice), 1.0) << "no time passed, nothing mixed";
}

TEST(VirtualAudioOutput, CountsFromTheClockReadingWhenItWasMade) {
    VirtualClock clock;
    clock.Set(60000);
    Mixer mixer;
    VirtualAudioOutput output(clock, mixer);
    const Mixer::VoiceId voice = mixer.CreateVoice();
    mixer.SetBuffer(voice, Silence(1.0));
    mixer.Run(voice);
    clock.Set(60500);
    output.Sync();
    // The output was made at 60000 ms, so 60500 ms means 500 ms elapsed and a position of 0.5 s,
    // not 60.5 s.
    EXPECT_DOUBLE_EQ(mixer.Position(voice), 0.5);
}

}  // namespace
}  // namespace pellavan
