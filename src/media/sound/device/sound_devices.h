#pragma once
#include <memory>
#include <string>

#include "media/sound/audio_output.h"
#include "media/sound/mixer.h"
#include "media/sound/sound_decoder.h"
#include "platform/clock.h"

namespace pellavan {

// Entry points of the real decoder and the real audio device; nothing else of FFmpeg or SDL is visible.
// The decoder opens FFmpeg's module when it decodes its first sound.
std::unique_ptr<SoundDecoder> CreateFfmpegDecoder();
// Opens the default audio device with a callback that pulls from the mixer. Where no device can be opened
// (no sound card, no sound server), it returns a virtual output on `clock` and says why in `noDevice`.
std::unique_ptr<AudioOutput> CreateSdlAudioOutput(Mixer& mixer, const Clock& clock, std::string& noDevice);

}  // namespace pellavan
