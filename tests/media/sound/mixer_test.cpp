/*
 * Tests Mixer. A voice is created with CreateVoice, given a PcmBuffer with SetBuffer, started with
 * Run and rendered by Mix into interleaved stereo int16 frames. The cases cover volume and balance
 * as attenuation, rate stepping with linear interpolation, the Running and ReachedEnd states,
 * position clamping, and mono playback. They also cover exact summing of voices, smooth limiting
 * of sums beyond 16 bits and its release afterwards, and calls on voices without a buffer or with
 * unknown ids, which do nothing.
 */
#include "media/sound/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace pellavan {
namespace {

// Builds a stereo buffer in which every frame is (left, right). A PcmBuffer built from the vector
// alone is taken as interleaved stereo; the mono case below passes a channel count of 1.
std::shared_ptr<const PcmBuffer> Constant(size_t frames, int16_t left, int16_t right) {
    std::vector<int16_t> samples;
    for (size_t i = 0; i < frames; ++i) samples.insert(samples.end(), {left, right});
    return std::make_shared<PcmBuffer>(std::move(samples));
}

// Every frame different, so a skipped, repeated or misplaced frame shows.
std::shared_ptr<const PcmBuffer> Ramp(size_t frames, int step = 1) {
    std::vector<int16_t> samples;
    for (size_t i = 0; i < frames; ++i) {
        // The modulo keeps i*step inside the int16 range by wrapping to 0 at 30000. The right
        // channel is the negation, so swapped channels show as well.
        const auto v = static_cast<int16_t>(static_cast<int>(i) * step % 30000);
        samples.insert(samples.end(), {v, static_cast<int16_t>(-v)});
    }
    return std::make_shared<PcmBuffer>(std::move(samples));
}

// The output is interleaved, so frame i sits at out[2*i] (left) and out[2*i+1] (right).
std::vector<int16_t> MixFrames(Mixer& mixer, size_t frames) {
    std::vector<int16_t> out(frames * 2, 12345);  // Mix must overwrite, not add to, what is there
    mixer.Mix(out.data(), frames);
    return out;
}

class MixerTest : public ::testing::Test {
  protected:
    // Returns a voice that holds the buffer and is already running at the default volume, balance
    // and rate.
    Mixer::VoiceId Playing(std::shared_ptr<const PcmBuffer> buffer) {
        const Mixer::VoiceId voice = mixer.CreateVoice();
        mixer.SetBuffer(voice, std::move(buffer));
        mixer.Run(voice);
        return voice;
    }
    Mixer mixer;
};

TEST_F(MixerTest, VolumeAndBalanceAreHundredthsOfDbOfAttenuation) {
    struct Case {
        int32_t volume, balance;
        int left, right;
    };
    // Attenuation in hundredths of dB: -600 is 6 dB, so 10000*10^(-0.3) ≈ 5012, and -2000 leaves a
    // tenth, 1000. Negative balance lowers only the right side and positive only the left, and
    // ±10000 silences it. Volume and balance add: -600 with -600 gives 10000*10^(-0.6) ≈ 2512 on
    // the right. A positive volume plays as 0.
    const Case cases[] = {
        {0, 0, 10000, 10000},     {Mixer::kSilent, 0, 0, 0}, {-600, 0, 5012, 5012}, {-2000, 0, 1000, 1000},
        {0, -600, 10000, 5012},   {0, 600, 5012, 10000},     {0, -10000, 10000, 0}, {0, 10000, 0, 10000},
        {-600, -600, 5012, 2512}, {300, 0, 10000, 10000},  // above full is full
    };
    for (const Case& c : cases) {
        Mixer m;
        const Mixer::VoiceId voice = m.CreateVoice();
        m.SetBuffer(voice, Constant(8, 10000, 10000));
        m.SetVolume(voice, c.volume);
        m.SetBalance(voice, c.balance);
        m.Run(voice);
        // Only the first frame is checked. Mixing 4 of the 8 frames keeps the voice away from its
        // end.
        const std::vector<int16_t> out = MixFrames(m, 4);
        EXPECT_NEAR(out[0], c.left, 1) << "volume " << c.volume << " balance " << c.balance;
        EXPECT_NEAR(out[1], c.right, 1) << "volume " << c.volume << " balance " << c.balance;
    }
}

TEST_F(MixerTest, PlaysSamplesUnchangedAcrossChunksAndCallsThenSilence) {
    // More than two internal chunks, split at an odd 13 frames, so neither chunk size nor call
    // boundaries may drop or repeat a frame. The 50 extra frames past the end must be zeros.
    const size_t frames = 2 * Mixer::kMaxChunkFrames + 100;
    const auto ramp = Ramp(frames, 7);
    Playing(ramp);
    std::vector<int16_t> out = MixFrames(mixer, 13);
    const std::vector<int16_t> rest = MixFrames(mixer, frames - 13 + 50);
    out.insert(out.end(), rest.begin(), rest.end());
    for (size_t i = 0; i < frames * 2; ++i) ASSERT_EQ(out[i], ramp->Read().samples[i]) << "sample " << i;
    for (size_t i = frames * 2; i < out.size(); ++i) ASSERT_EQ(out[i], 0) << "after the end, sample " << i;
}

// A mono sound sounds exactly as a stereo one with its samples on both sides, whatever the rate, the
// balance and the chunking, to its held last frame and its end.
TEST_F(MixerTest, AMonoSoundPlaysAsTheSameSoundOnBothSides) {
    struct Case {
        double rate;
        int32_t volume, balance;
    };
    // Longer than one chunk, so the mono path also crosses a chunk boundary.
    constexpr size_t kFrames = Mixer::kMaxChunkFrames + 321;
    std::vector<int16_t> mono, stereo;
    for (size_t i = 0; i < kFrames; ++i) {
        const auto v = static_cast<int16_t>(static_cast<int>(i) * 13 % 20000 - 10000);
        mono.push_back(v);
        stereo.insert(stereo.end(), {v, v});
    }
    const auto monoSound = std::make_shared<PcmBuffer>(mono, 1);
    const auto stereoSound = std::make_shared<PcmBuffer>(stereo);
    ASSERT_EQ(monoSound->Frames(), kFrames);
    // Rates below, at and above 1, and non-zero balances, so both interpolation and panning go
    // through the mono path.
    for (const Case& c : {Case{1.0, 0, 0}, Case{1.0, -600, 2500}, Case{0.75, 0, -1200}, Case{1.5, -300, 0}}) {
        auto play = [&c](std::shared_ptr<const PcmBuffer> sound) {
            Mixer m;
            const Mixer::VoiceId voice = m.CreateVoice();
            m.SetBuffer(voice, std::move(sound));
            m.SetRate(voice, c.rate);
            m.SetVolume(voice, c.volume);
            m.SetBalance(voice, c.balance);
            m.Run(voice);
            // Even at rate 0.75 the sound spans kFrames/0.75 output frames, fewer than the 1000 +
            // 2*kFrames mixed, so every case reaches its end.
            std::vector<int16_t> out = MixFrames(m, 1000);
            const std::vector<int16_t> rest = MixFrames(m, 2 * kFrames);
            out.insert(out.end(), rest.begin(), rest.end());
            EXPECT_TRUE(m.ReachedEnd(voice));
            return out;
        };
        const std::vector<int16_t> fromMono = play(monoSound), fromStereo = play(stereoSound);
        EXPECT_TRUE(fromMono == fromStereo) << "rate " << c.rate << " balance " << c.balance;
        // Rules out both outputs being silent, which would make them equal trivially.
        EXPECT_NE(fromMono[2 * 500], 0) << "rate " << c.rate;
    }
}

TEST_F(MixerTest, RateStepsThroughTheBufferWithLinearInterpolation) {
    const Mixer::VoiceId slow = Playing(Ramp(4, 100));
    mixer.SetRate(slow, 0.5);
    const std::vector<int16_t> out = MixFrames(mixer, 8);
    // At rate 0.5 each output frame advances half a source frame, so frame 1 blends 0 and 100 into
    // 50. At source position 3.5 there is no frame after 300 to blend with, so 300 is held and the
    // voice has reached its end.
    const int16_t expected[] = {0, 50, 100, 150, 200, 250, 300, 300};  // the last frame is held
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(out[2 * i], expected[i]) << "frame " << i;
    EXPECT_TRUE(mixer.ReachedEnd(slow));
    EXPECT_DOUBLE_EQ(mixer.Rate(slow), 0.5);
}

TEST_F(MixerTest, DoubleRateEndsInHalfTheTime) {
    const Mixer::VoiceId voice = Playing(Constant(PcmBuffer::kRate, 1000, 1000));
    mixer.SetRate(voice, 2.0);
    MixFrames(mixer, PcmBuffer::kRate / 2 - 1);
    EXPECT_TRUE(mixer.Running(voice));
    // A one-second buffer at rate 2 moves 2 source frames per output frame. After kRate/2 - 1
    // output frames it sits at kRate - 2 frames, which is 1 - 2/kRate seconds; one more output
    // frame lands exactly on the end.
    EXPECT_NEAR(mixer.Position(voice), 1.0 - 2.0 / PcmBuffer::kRate, 1e-9);
    MixFrames(mixer, 1);
    EXPECT_FALSE(mixer.Running(voice));
    EXPECT_TRUE(mixer.ReachedEnd(voice));
    EXPECT_DOUBLE_EQ(mixer.Position(voice), 1.0);
}

TEST_F(MixerTest, RunningAndReachedEndFollowPlaybackAndControl) {
    const Mixer::VoiceId voice = mixer.CreateVoice();
    mixer.SetBuffer(voice, Ramp(100));
    EXPECT_FALSE(mixer.Running(voice));
    EXPECT_DOUBLE_EQ(mixer.Duration(voice), 100.0 / PcmBuffer::kRate);

    mixer.Run(voice);
    MixFrames(mixer, 40);
    mixer.Pause(voice);
    MixFrames(mixer, 40);
    EXPECT_DOUBLE_EQ(mixer.Position(voice), 40.0 / PcmBuffer::kRate) << "a paused voice does not move";
    mixer.Run(voice);
    EXPECT_EQ(MixFrames(mixer, 1)[0], 40) << "Run goes on from where it was paused";

    // After 40 + 1 + 58 frames, frames 0 to 98 have played. The voice stops and reaches its end on
    // the same call that plays frame 99, the last one.
    MixFrames(mixer, 58);
    EXPECT_TRUE(mixer.Running(voice));
    EXPECT_FALSE(mixer.ReachedEnd(voice));
    MixFrames(mixer, 1);
    EXPECT_FALSE(mixer.Running(voice));
    EXPECT_TRUE(mixer.ReachedEnd(voice));

    mixer.Stop(voice);
    EXPECT_TRUE(mixer.ReachedEnd(voice)) << "Stop keeps the end";
    EXPECT_DOUBLE_EQ(mixer.Position(voice), mixer.Duration(voice));
    mixer.Run(voice);
    EXPECT_FALSE(mixer.Running(voice)) << "nothing is left to play at the end";
    EXPECT_TRUE(mixer.ReachedEnd(voice));

    // Only moving the position clears ReachedEnd, after which Run plays again.
    mixer.SetPosition(voice, 0);
    EXPECT_FALSE(mixer.ReachedEnd(voice));
    mixer.Run(voice);
    EXPECT_EQ(MixFrames(mixer, 1)[0], 0) << "played again from the start";

    // 200 frames run the voice past its end. A new buffer then resets the voice: position 0, not
    // running, not at its end.
    MixFrames(mixer, 200);
    mixer.SetBuffer(voice, Ramp(100));
    EXPECT_FALSE(mixer.ReachedEnd(voice));
    EXPECT_FALSE(mixer.Running(voice));
    EXPECT_DOUBLE_EQ(mixer.Position(voice), 0.0);
}

TEST_F(MixerTest, SetPositionIsClampedToTheBuffer) {
    const Mixer::VoiceId voice = Playing(Ramp(PcmBuffer::kRate));
    mixer.SetPosition(voice, 0.5);
    // 0.5 s into a one-second ramp is frame kRate/2, and the ramp's value there is that frame
    // number modulo 30000.
    EXPECT_EQ(MixFrames(mixer, 1)[0], PcmBuffer::kRate / 2 % 30000);
    mixer.SetPosition(voice, -3);
    EXPECT_DOUBLE_EQ(mixer.Position(voice), 0.0);
    mixer.SetPosition(voice, 99);
    EXPECT_DOUBLE_EQ(mixer.Position(voice), 1.0);
}

TEST_F(MixerTest, VoicesAreSummedExactlyWhileTheSumFitsAndKeptBelowFullScaleOtherwise) {
    struct Case {
        int16_t a, b;
        int sum;  // what two whole voices add up to
    };
    // Sums that fit int16 must come out exact. 40000, -40000 and 32768 do not fit, and must
    // instead keep their sign, stay below full scale and stay above 25000.
    for (const Case& c : {Case{1000, 2000, 3000}, Case{-30000, 10000, -20000}, Case{32767, 0, 32767},
                          Case{20000, 20000, 40000}, Case{-20000, -20000, -40000}, Case{32767, 1, 32768}}) {
        Mixer m;
        for (int16_t s : {c.a, c.b}) {
            const Mixer::VoiceId v = m.CreateVoice();
            m.SetBuffer(v, Constant(4, s, s));
            m.Run(v);
        }
        const std::vector<int16_t> out = MixFrames(m, 2);
        // out[0] is the first frame's left and out[3] the second frame's right, so both frames and
        // both channels are sampled.
        for (int16_t sample : {out[0], out[3]}) {
            if (c.sum >= -32768 && c.sum <= 32767) {
                EXPECT_EQ(sample, c.sum) << c.a << " + " << c.b;
            } else {
                EXPECT_GT(sample * c.sum, 0) << c.a << " + " << c.b << " keeps its sign";
                EXPECT_LT(std::abs(sample), 32767) << c.a << " + " << c.b;
                EXPECT_GT(std::abs(sample), 25000) << c.a << " + " << c.b << " stays loud";
            }
        }
    }
}

// A loud sine of `frames` frames, the same on both channels.
std::vector<int16_t> Sine(size_t frames, double hertz, double amplitude, double phase) {
    std::vector<int16_t> samples;
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / PcmBuffer::kRate;
        // lrint rounds to nearest; with an amplitude up to 28000 the value always fits int16.
        const auto v = static_cast<int16_t>(std::lrint(amplitude * std::sin(2 * M_PI * hertz * t + phase)));
        samples.insert(samples.end(), {v, v});
    }
    return samples;
}

// A child clicking fast: a dozen loud sounds start together. Their sum, far beyond 16 bits, comes out below
// full scale everywhere (no run of clipped samples), still loud, and shaped like the sum: the gain that
// scales it moves only a little from one frame to the next, block boundaries of the device included.
TEST_F(MixerTest, ManyLoudVoicesTogetherAreLimitedSmoothlyInsteadOfClipped) {
    const size_t frames = PcmBuffer::kRate / 2;
    std::vector<double> sum(frames, 0.0);
    for (int k = 0; k < 12; ++k) {
        // Twelve sines at 180, 277, … Hz with staggered phases, each at 28000, so their sum
        // reaches far beyond 16 bits. The exact sum is kept in doubles to measure the applied gain
        // against.
        const std::vector<int16_t> sine = Sine(frames, 180.0 + 97.0 * k, 28000, 0.5 * k);
        for (size_t i = 0; i < frames; ++i) sum[i] += sine[2 * i];
        Playing(std::make_shared<PcmBuffer>(sine));
    }
    std::vector<int16_t> out;
    // Mixed in 1024-frame blocks, so the gain's smoothness is also checked across block
    // boundaries.
    for (size_t done = 0; done < frames; done += 1024) {
        const std::vector<int16_t> block = MixFrames(mixer, std::min<size_t>(1024, frames - done));
        out.insert(out.end(), block.begin(), block.end());
    }
    int loudest = 0;
    double lastGain = 0.0, largestChange = 0.0;  // the gain of the frame before, 0 when unknown
    for (size_t i = 0; i < frames; ++i) {
        ASSERT_EQ(out[2 * i], out[2 * i + 1]) << "frame " << i;
        const int sample = out[2 * i];
        // Strict bounds exclude both -32768 and 32767, so no sample may sit at full scale.
        ASSERT_TRUE(sample > -32768 && sample < 32767) << "full scale at frame " << i << ": " << sample;
        loudest = std::max(loudest, std::abs(sample));
        // The gain is read where the sum is large enough for the rounding not to hide it.
        const double gain = std::abs(sum[i]) < 4000 ? 0.0 : sample / sum[i];
        // Consecutive gains are compared as a ratio, and only where both are known (non-zero).
        if (gain > 0 && lastGain > 0) largestChange = std::max(largestChange, std::abs(gain / lastGain - 1));
        lastGain = gain;
    }
    EXPECT_GT(loudest, 25000);
    EXPECT_LT(largestChange, 0.02) << "the gain changes by at most 2% from one frame to the next";
}

// After a loud burst and a moment of silence, a quiet sound alone is played bit for bit again.
TEST_F(MixerTest, AQuietVoiceIsUntouchedOnceALoudBurstHasPassed) {
    // Three voices of ±30000 sum to ±90000 for 2000 frames. A fifth of a second of silence
    // follows, after which the ramp must come out bit for bit, so the limiter's gain has to be
    // back at exactly unity by then.
    for (int k = 0; k < 3; ++k) Playing(Constant(2000, 30000, -30000));
    MixFrames(mixer, 2000);
    MixFrames(mixer, PcmBuffer::kRate / 5);
    const auto ramp = Ramp(3000, 9);
    Playing(ramp);
    const std::vector<int16_t> out = MixFrames(mixer, 3000);
    for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], ramp->Read().samples[i]) << "sample " << i;
}

TEST_F(MixerTest, VoicesWithoutBufferOrIdAreHarmless) {
    const Mixer::VoiceId empty = mixer.CreateVoice();
    mixer.Run(empty);
    EXPECT_FALSE(mixer.HasBuffer(empty));
    EXPECT_DOUBLE_EQ(mixer.Duration(empty), 0.0);
    EXPECT_EQ(MixFrames(mixer, 3), std::vector<int16_t>(6, 0));

    // -1, one past the last id created, and 1000 are ids no voice has. Setters on them are
    // ignored, and getters return 0.
    for (Mixer::VoiceId unknown : {-1, empty + 1, 1000}) {
        mixer.SetBuffer(unknown, Ramp(10));
        mixer.Run(unknown);
        mixer.SetVolume(unknown, -100);
        mixer.SetPosition(unknown, 1);
        EXPECT_FALSE(mixer.Running(unknown));
        EXPECT_EQ(mixer.Volume(unknown), 0);
        EXPECT_DOUBLE_EQ(mixer.Rate(unknown), 0.0);
        EXPECT_DOUBLE_EQ(mixer.Position(unknown), 0.0);
    }
}

TEST_F(MixerTest, DestroyedVoicesFallSilentAndTheirSlotsComeBackFresh) {
    const Mixer::VoiceId first = Playing(Constant(10, 500, 500));
    mixer.SetVolume(first, -600);
    const Mixer::VoiceId second = Playing(Constant(10, 7, 7));
    // Destroying a voice removes it from the very next Mix, so only the second voice's 7 is heard.
    mixer.DestroyVoice(first);
    EXPECT_EQ(MixFrames(mixer, 1)[0], 7);
    EXPECT_FALSE(mixer.HasBuffer(first));

    const Mixer::VoiceId reused = mixer.CreateVoice();
    // CreateVoice hands back the freed id, with the volume reset to 0 and no buffer, so nothing of
    // the destroyed voice carries over.
    EXPECT_EQ(reused, first);
    EXPECT_NE(reused, second);
    EXPECT_EQ(mixer.Volume(reused), 0);
    EXPECT_FALSE(mixer.HasBuffer(reused));
}

}  // namespace
}  // namespace pellavan
