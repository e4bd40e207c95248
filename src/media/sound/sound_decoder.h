#pragma once
#include <memory>
#include <string>

#include "media/sound/pcm_buffer.h"

namespace pellavan {

// Turns a sound file into PCM. On failure returns nothing and `error` holds the decoder's own description.
class SoundDecoder {
  public:
    virtual ~SoundDecoder() = default;
    virtual std::shared_ptr<const PcmBuffer> Decode(const std::string& diskPath, std::string& error) = 0;
};

}  // namespace pellavan
