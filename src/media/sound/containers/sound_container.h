#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "media/sound/containers/sound_bytes.h"

namespace pellavan {

// A sound stream's coding as its container states it (a WAVEFORMATEX), and its length in the stream's own
// time base as the header gives it.
struct SoundStreamFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint32_t bytesPerSecond = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    std::vector<uint8_t> extra;  // the codec's own set-up bytes
    uint32_t channelMask = 0;    // the speakers of an extensible format's channels; 0 when not given
    // The length is `duration` units of `timeBaseDen`ths of a second.
    int64_t duration = 0;
    int timeBaseDen = 1;
};

// A WAVEFORMATEX (or the 16-byte WAVEFORMAT before it) from `c`: its fields, and the extra bytes it says
// it has, as many as it holds. False when it is shorter than 16 bytes.
bool ReadWaveFormat(ByteCursor c, SoundStreamFormat& format);

// A container's coded packets of its one sound stream, in order.
class SoundContainer {
  public:
    virtual ~SoundContainer() = default;
    virtual const SoundStreamFormat& Format() const = 0;
    // The next whole packet into `packet`; false at the end of the stream.
    virtual bool NextPacket(std::vector<uint8_t>& packet) = 0;
};

// The container reader for `bytes`: a WAV file of plain samples or an ASF file of one WMA stream, laid out
// as this reader knows them. Null for every other file, and for any layout it does not read exactly as
// FFmpeg's demuxers do, so that the caller can hand those to them.
std::unique_ptr<SoundContainer> OpenSoundContainer(SoundBytes& bytes);

}  // namespace pellavan
