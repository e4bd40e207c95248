#include "media/sound/containers/sound_container.h"

#include <cstring>

#include "media/sound/containers/asf_reader.h"
#include "media/sound/containers/wave_reader.h"

namespace pellavan {

std::unique_ptr<SoundContainer> OpenSoundContainer(SoundBytes& bytes) {
    uint8_t start[16] = {};
    if (bytes.ReadAt(0, start, sizeof start) != sizeof start) return nullptr;
    if (std::memcmp(start, "RIFF", 4) == 0 && std::memcmp(start + 8, "WAVE", 4) == 0)
        return OpenWaveReader(bytes);
    if (IsAsfHeader(start)) return OpenAsfReader(bytes);
    return nullptr;
}

}  // namespace pellavan
