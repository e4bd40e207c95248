#pragma once
#include <memory>
#include <string>

#include "media/sound/ffmpeg/feed_decoder.h"

namespace pellavan {

// Decodes WAV files of plain samples and ASF files of WMA with libavcodec alone, their containers read by
// the engine's own readers, so that the first sound of a run need not load FFmpeg's demuxers and their
// network and disc libraries. A file it does not read fails with kDeclinedSoundContainer, for the decoder
// with FFmpeg's demuxers to take.
class CodecDecoder final : public FeedDecoder {
  protected:
    std::unique_ptr<PacketFeed> OpenFeed(const std::string& diskPath, std::string& error) override;
};

}  // namespace pellavan
