#pragma once
#include <memory>
#include <string>

#include "media/sound/sound_decoder.h"

namespace pellavan {

// Decodes WAV files of plain samples and ASF files of WMA with libavcodec alone, their containers read by
// the engine's own readers, so that the first sound of a run need not load FFmpeg's demuxers and their
// network and disc libraries. A file it does not read fails with kDeclinedSoundContainer, for the decoder
// with FFmpeg's demuxers to take.
class CodecDecoder final : public SoundDecoder {
  public:
    CodecDecoder();
    std::shared_ptr<const PcmBuffer> Decode(const std::string& diskPath, std::string& error) override;
    std::shared_ptr<const PcmBuffer> DecodeStart(const std::string& diskPath, size_t firstFrames,
                                                 std::string& error) override;
};

}  // namespace pellavan
