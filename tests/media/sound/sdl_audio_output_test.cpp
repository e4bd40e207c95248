#include "media/sound/device/sdl_audio_output.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "media/sound/audio_engine.h"
#include "media/sound/device/sound_devices.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

std::shared_ptr<const PcmBuffer> Tone(double seconds) {
    return std::make_shared<PcmBuffer>(
        std::vector<int16_t>(static_cast<size_t>(seconds * PcmBuffer::kRate) * PcmBuffer::kChannels, 1000));
}

class SdlAudioOutputTest : public ::testing::Test {
  protected:
    void SetUp() override { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }

    // A tone of the given length started on a new voice.
    Mixer::VoiceId StartTone(AudioOutput& output, double seconds) {
        AudioLock lock(output);
        const Mixer::VoiceId voice = mixer.CreateVoice();
        mixer.SetBuffer(voice, Tone(seconds));
        mixer.Run(voice);
        return voice;
    }
    // Waits, by the wall clock, for the device's own thread to play the voice to its end; false after 20 s.
    bool PlaysToItsEnd(AudioOutput& output, Mixer::VoiceId voice) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            AudioLock lock(output);
            if (mixer.ReachedEnd(voice)) return true;
        }
        return false;
    }

    Mixer mixer;
    VirtualClock clock;
};

// A driver SDL does not have gives no device: the game gets the virtual output, and sounds still last
// their length.
TEST_F(SdlAudioOutputTest, WithoutADeviceFallsBackToTheVirtualOutput) {
    ::setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
    std::string noDevice;
    const auto output = CreateSdlAudioOutput(mixer, clock, noDevice);
    ASSERT_TRUE(output);
    EXPECT_NE(noDevice, "");
    const Mixer::VoiceId voice = StartTone(*output, 1.0);
    clock.Set(1001);
    AudioLock lock(*output);
    EXPECT_TRUE(mixer.ReachedEnd(voice));
}

// The driver the environment names is the one used, silent ones too: "disk" writes what the game plays.
TEST_F(SdlAudioOutputTest, TheDriverTheEnvironmentNamesIsUsed) {
    testing::TempFolder folder;
    const std::string recording = folder.Path() + "/sound.raw";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    std::string noDevice;
    auto output = CreateSdlAudioOutput(mixer, clock, noDevice);
    ASSERT_TRUE(output);
    EXPECT_EQ(noDevice, "");
    const Mixer::VoiceId voice = StartTone(*output, 0.05);
    EXPECT_TRUE(PlaysToItsEnd(*output, voice)) << "the virtual output would wait for its clock";
    {
        AudioLock lock(*output);
        mixer.DestroyVoice(voice);
    }
    output.reset();
    ::unsetenv("SDL_DISKAUDIOFILE");
    EXPECT_NE(folder.Read("sound.raw").find_first_not_of('\0'), std::string::npos)
        << "the tone is in the recording";
}

// The dummy driver still runs SDL's audio thread: control calls under the lock meet the callback.
TEST_F(SdlAudioOutputTest, TheDeviceCallbackPlaysVoicesToTheirEnd) {
    std::string error;
    const auto output = OpenSdlAudioDevice(mixer, error);
    ASSERT_TRUE(output) << error;
    const Mixer::VoiceId voice = StartTone(*output, 0.05);
    EXPECT_TRUE(PlaysToItsEnd(*output, voice));
    AudioLock lock(*output);
    mixer.DestroyVoice(voice);
}

// A long sound played by the device's own thread goes past its first decoded seconds: a decoder keeps
// ahead of the callback, which never decodes itself, and the sound is not decoded whole at once.
TEST_F(SdlAudioOutputTest, ALongSoundPlaysOnPastItsFirstSecondsOnTheDevicesThread) {
    std::string error;
    const auto output = OpenSdlAudioDevice(mixer, error);
    ASSERT_TRUE(output) << error;
    const auto decoder = CreateFfmpegDecoder();
    AudioEngine engine(*decoder, mixer, *output);
    const auto music = engine.Load(std::string(PELLAVAN_GAME_DIR) + "/Info/doodle.wma", error);
    ASSERT_TRUE(music) << error;
    ASSERT_FALSE(music->Complete());
    Mixer::VoiceId voice;
    {
        AudioLock lock(*output);
        voice = mixer.CreateVoice();
        mixer.SetBuffer(voice, music);
        mixer.SetVolume(voice, Mixer::kSilent);
        mixer.SetRate(voice, 8.0);  // eight seconds of sound for each second of waiting
        mixer.Run(voice);
    }
    const double pastTheStart = 2.0 * AudioEngine::kFirstFrames / PcmBuffer::kRate;
    double position = 0;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (position < pastTheStart && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        AudioLock lock(*output);
        position = mixer.Position(voice);
    }
    EXPECT_GE(position, pastTheStart);
    AudioLock lock(*output);
    EXPECT_TRUE(mixer.Running(voice));
    EXPECT_FALSE(music->Complete());
    mixer.DestroyVoice(voice);
}

}  // namespace
}  // namespace pellavan
