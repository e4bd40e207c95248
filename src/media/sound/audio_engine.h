#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "media/sound/audio_output.h"
#include "media/sound/decode_ahead.h"
#include "media/sound/mixer.h"
#include "media/sound/sound_cache.h"
#include "media/sound/sound_decoder.h"

namespace pellavan {

// The sound service of a run: decoding with a cache shared by path, the mixer and where it plays.
class AudioEngine {
  public:
    // Decoded sounds that nothing plays are kept up to this many bytes (about 6 s of sound): enough for
    // the short clips a screen plays again and again; a clip decodes again in about a millisecond.
    static constexpr size_t kIdleSoundBytes = 1u << 20;

    // What a long sound has decoded when it is loaded: enough to start at once.
    static constexpr size_t kFirstFrames = 3 * PcmBuffer::kRate;
    // How far ahead of a real device's reading a long sound is kept decoded.
    static constexpr size_t kLeadFrames = 5 * PcmBuffer::kRate;

    AudioEngine(SoundDecoder& decoder, Mixer& mixer, AudioOutput& output,
                size_t idleSoundBytes = kIdleSoundBytes);
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // The decoded sound of a file; a file decoded recently costs nothing. A long sound has its start
    // decoded, the rest follows as it is played. Failures are not cached, so a file put in place later
    // can still be played.
    std::shared_ptr<const PcmBuffer> Load(const std::string& diskPath, std::string& error);
    // Forgets every decoded sound, so the next Load reads its file again: an author may have changed it.
    void ForgetDecoded() { cache_.Clear(); }

    Mixer& GetMixer() { return mixer_; }
    AudioOutput& Output() { return output_; }

  private:
    SoundDecoder& decoder_;
    Mixer& mixer_;
    AudioOutput& output_;
    SoundCache cache_;
    std::unique_ptr<DecodeAhead> decodeAhead_;  // with a device that reads on its own thread only
};

}  // namespace pellavan
