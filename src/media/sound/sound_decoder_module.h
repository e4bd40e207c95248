#pragma once
#include "media/sound/sound_decoder.h"

namespace pellavan {

// The module that decodes sound files with FFmpeg, opened when the first sound is decoded, and its one
// entry, which makes a decoder the caller owns.
inline constexpr const char* kSoundDecoderModule = "pellavan-sound-decoder.so";
inline constexpr const char* kNewSoundDecoderEntry = "PellavanNewSoundDecoder";
using NewSoundDecoder = SoundDecoder* (*)();

}  // namespace pellavan
