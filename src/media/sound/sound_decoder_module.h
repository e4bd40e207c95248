#pragma once
#include "media/sound/sound_decoder.h"

namespace pellavan {

// The modules that decode sound files with FFmpeg, opened when the first sound is decoded, and their one
// entry, which makes a decoder the caller owns. The codec module reads the game's usual containers itself
// and loads only FFmpeg's codecs; what it declines goes to the decoder module and FFmpeg's demuxers.
inline constexpr const char* kSoundCodecModule = "pellavan-sound-codecs.so";
inline constexpr const char* kSoundDecoderModule = "pellavan-sound-decoder.so";
inline constexpr const char* kNewSoundDecoderEntry = "PellavanNewSoundDecoder";
using NewSoundDecoder = SoundDecoder* (*)();
// The codec module's error for a file it does not read.
inline constexpr const char* kDeclinedSoundContainer = "the container is not one the engine reads itself";

}  // namespace pellavan
