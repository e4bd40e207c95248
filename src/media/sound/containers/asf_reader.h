#pragma once
#include <cstdint>
#include <memory>

#include "media/sound/containers/sound_container.h"

namespace pellavan {

// Whether 16 bytes are the GUID an ASF file starts with.
bool IsAsfHeader(const uint8_t* start);

// An ASF file holding one WMA audio stream, its payloads reassembled into the codec's packets. Declines
// (null) what it does not read exactly as FFmpeg's demuxer: other codecs or several streams, extended
// stream properties, encryption, scrambled audio, broadcast files, packets of varying size, and a header
// whose length FFmpeg would not take from it.
std::unique_ptr<SoundContainer> OpenAsfReader(SoundBytes& bytes);

}  // namespace pellavan
