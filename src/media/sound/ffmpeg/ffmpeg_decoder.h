#pragma once
#include <memory>
#include <string>

#include "media/sound/sound_decoder.h"

namespace pellavan {

// Decodes a file with libavformat/libavcodec and converts it with libswresample to the mixer's
// format (44.1 kHz, stereo, S16 interleaved). Errors carry FFmpeg's own text for the failing call.
class FfmpegDecoder final : public SoundDecoder {
  public:
    FfmpegDecoder();
    // Sounds the file's header says are at least this long are decoded as they are played.
    static constexpr size_t kLongSoundSeconds = 20;

    std::shared_ptr<const PcmBuffer> Decode(const std::string& diskPath, std::string& error) override;
    std::shared_ptr<const PcmBuffer> DecodeStart(const std::string& diskPath, size_t firstFrames,
                                                 std::string& error) override;
};

}  // namespace pellavan
