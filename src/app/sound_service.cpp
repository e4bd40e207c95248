/*
 * Builds the sound chain in dependency order: the decoder first, then an output over the shared
 * mixer, then the engine over all three, then the beep over the engine.
 */
#include "app/sound_service.h"

#include "media/sound/device/sound_devices.h"
#include "media/sound/virtual_audio_output.h"

namespace pellavan {

SoundService::SoundService(const Clock& clock, bool realDevice) : decoder_(CreateFfmpegDecoder()) {
    if (realDevice) {
        output_ = CreateSdlAudioOutput(mixer_, clock, noDevice_);
    } else {
        output_ = std::make_unique<VirtualAudioOutput>(clock, mixer_);
    }
    engine_ = std::make_unique<AudioEngine>(*decoder_, mixer_, *output_);
    beep_ = std::make_unique<BeepSound>(*engine_);
}

}  // namespace pellavan
