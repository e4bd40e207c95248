#pragma once
#include <memory>

#include "media/sound/containers/sound_container.h"

namespace pellavan {

// A RIFF WAVE file of plain samples: integers of 8, 16, 24 or 32 bits, or floats of 32 or 64 (also in an
// extensible format), in one data chunk of a stated size that the file holds, read in the pieces FFmpeg's
// demuxer reads. Declines (null) every other coding, a second data chunk, and a data chunk of open length.
std::unique_ptr<SoundContainer> OpenWaveReader(SoundBytes& bytes);

// The WAVE format tags of plain samples.
inline constexpr uint16_t kWaveIntegerSamples = 1;
inline constexpr uint16_t kWaveFloatSamples = 3;

}  // namespace pellavan
