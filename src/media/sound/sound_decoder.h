#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "media/sound/pcm_buffer.h"

namespace pellavan {

// Sounds a file's header says are at least this long are decoded as they are played.
inline constexpr size_t kLongSoundSeconds = 20;

// Turns a sound file into PCM. On failure returns nothing and `error` holds the decoder's own description.
class SoundDecoder {
  public:
    virtual ~SoundDecoder() = default;
    // The whole file.
    virtual std::shared_ptr<const PcmBuffer> Decode(const std::string& diskPath, std::string& error) = 0;
    // At least the first `firstFrames` frames (or the whole file, when shorter); a decoder may leave the
    // rest of a long file to be decoded as the buffer is asked for it. A fault after the start ends the
    // sound there and is kept as the buffer's Error.
    virtual std::shared_ptr<const PcmBuffer> DecodeStart(const std::string& diskPath, size_t firstFrames,
                                                         std::string& error) {
        (void)firstFrames;
        return Decode(diskPath, error);
    }
};

}  // namespace pellavan
