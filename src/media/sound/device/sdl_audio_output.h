#pragma once
#include <memory>
#include <string>

#include "media/sound/audio_output.h"
#include "media/sound/mixer.h"

namespace pellavan {

// Opens SDL's default audio device (44.1 kHz, stereo, S16) with a callback that pulls from `mixer`,
// whatever driver SDL picked, silent ones included. Returns nothing with `error` set when SDL cannot.
// CreateSdlAudioOutput (sound_devices.h) is the game's entry point; this one lets tests reach the
// callback thread on the dummy driver.
std::unique_ptr<AudioOutput> OpenSdlAudioDevice(Mixer& mixer, std::string& error);

}  // namespace pellavan
