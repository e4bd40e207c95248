#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "media/sound/ffmpeg/feed_decoder.h"
#include "media/sound/ffmpeg/packet_feed.h"
#include "media/sound/pcm_buffer.h"
#include "media/sound/sound_decoder.h"

namespace pellavan {

// FFmpeg's text for an error code.
std::string AvError(int code);

// The whole of a feed's stream, decoded and converted to the mixer's format (44.1 kHz S16, mono kept mono,
// more channels mixed to stereo); null with FFmpeg's text in `error` on a failure.
std::shared_ptr<const PcmBuffer> DecodeWhole(std::unique_ptr<PacketFeed> feed, std::string& error);
// At least its first `firstFrames` frames, the rest of a long sound as the buffer asks for it; a sound
// shorter than kLongSoundSeconds, or of unknown length, is decoded whole.
std::shared_ptr<const PcmBuffer> DecodeStartOf(std::unique_ptr<PacketFeed> feed, size_t firstFrames,
                                               std::string& error);

}  // namespace pellavan
