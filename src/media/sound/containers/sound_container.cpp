/*
 * Reads a WAVEFORMATEX and picks a container reader from the file's first 16 bytes. "RIFF" with
 * "WAVE" at byte 8 goes to the WAV reader and the ASF header GUID to the ASF reader. A file
 * shorter than 16 bytes, or any other start, gives null.
 */
#include "media/sound/containers/sound_container.h"

#include <algorithm>
#include <cstring>

#include "media/sound/containers/asf_reader.h"
#include "media/sound/containers/wave_reader.h"

namespace pellavan {

bool ReadWaveFormat(ByteCursor c, SoundStreamFormat& format) {
    if (c.Left() < 16) return false;
    format.formatTag = static_cast<uint16_t>(c.U16());
    format.channels = static_cast<uint16_t>(c.U16());
    format.sampleRate = c.U32();
    format.bytesPerSecond = c.U32();
    format.blockAlign = static_cast<uint16_t>(c.U16());
    format.bitsPerSample = static_cast<uint16_t>(c.U16());
    // A 16-byte WAVEFORMAT has no size field, so it keeps no extra bytes.
    if (c.Left() < 2) return true;
    const size_t stated = c.U16();
    // A stated size beyond what is held is clipped: 10 stated with 4 left keeps 4.
    const size_t extra = std::min(stated, c.Left());
    const uint8_t* bytes = c.Take(extra);
    format.extra.assign(bytes, bytes + extra);
    return true;
}

std::unique_ptr<SoundContainer> OpenSoundContainer(SoundBytes& bytes) {
    uint8_t start[16] = {};
    if (bytes.ReadAt(0, start, sizeof start) != sizeof start) return nullptr;
    if (std::memcmp(start, "RIFF", 4) == 0 && std::memcmp(start + 8, "WAVE", 4) == 0)
        return OpenWaveReader(bytes);
    if (IsAsfHeader(start)) return OpenAsfReader(bytes);
    return nullptr;
}

}  // namespace pellavan
