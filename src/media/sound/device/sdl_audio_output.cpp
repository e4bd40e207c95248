#include "media/sound/device/sdl_audio_output.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "media/sound/device/sound_devices.h"
#include "media/sound/virtual_audio_output.h"

namespace pellavan {
namespace {

constexpr int kBufferFrames = 1024;

class SdlAudioOutput final : public AudioOutput {
  public:
    explicit SdlAudioOutput(Mixer& mixer) : mixer_(mixer) {}
    ~SdlAudioOutput() override {
        if (device_ != 0) SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // The subsystem is counted from here on, so the destructor's quit always balances it.
    bool Open(std::string& error) {
        SDL_AudioSpec want{};
        want.freq = PcmBuffer::kRate;
        want.format = AUDIO_S16SYS;
        want.channels = PcmBuffer::kChannels;
        want.samples = kBufferFrames;
        want.callback = &SdlAudioOutput::Callback;
        want.userdata = this;
        // No allowed changes: SDL converts to whatever the hardware wants, the callback always gets S16
        // stereo.
        SDL_AudioSpec have{};
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0) {
            error = SDL_GetError();
            return false;
        }
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    void Lock() override { SDL_LockAudioDevice(device_); }
    void Unlock() override { SDL_UnlockAudioDevice(device_); }
    void Sync() override {}
    void SetPaused(bool paused) override { SDL_PauseAudioDevice(device_, paused ? 1 : 0); }
    bool MixesOnItsOwnThread() const override { return true; }

  private:
    // Runs on SDL's audio thread with the device lock held.
    static void Callback(void* user, Uint8* stream, int bytes) {
        auto* self = static_cast<SdlAudioOutput*>(user);
        const size_t frames = static_cast<size_t>(bytes) / (PcmBuffer::kChannels * sizeof(int16_t));
        self->mixer_.Mix(reinterpret_cast<int16_t*>(stream), frames);
    }

    Mixer& mixer_;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenSdlAudioDevice(Mixer& mixer, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    auto output = std::make_unique<SdlAudioOutput>(mixer);
    if (!output->Open(error)) return nullptr;
    return output;
}

std::unique_ptr<AudioOutput> CreateSdlAudioOutput(Mixer& mixer, const Clock& clock, std::string& reason) {
    reason.clear();
    // SDL takes the driver SDL_AUDIODRIVER names, silent ones too ("disk" records a session's sound), and
    // picks a silent one only when named; without a device the game plays on the virtual output.
    if (auto output = OpenSdlAudioDevice(mixer, reason)) return output;
    return std::make_unique<VirtualAudioOutput>(clock, mixer);
}

}  // namespace pellavan
