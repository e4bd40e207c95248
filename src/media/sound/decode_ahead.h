#pragma once
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "media/sound/pcm_buffer.h"

namespace pellavan {

// Keeps sounds that are still decoding a few seconds ahead of where their players read, on a thread of
// its own, so a real audio device's callback never waits for the decoder. A sound is followed until it
// is whole or nothing holds it any more.
class DecodeAhead {
  public:
    explicit DecodeAhead(size_t leadFrames);
    ~DecodeAhead();
    DecodeAhead(const DecodeAhead&) = delete;
    DecodeAhead& operator=(const DecodeAhead&) = delete;

    void Follow(const std::shared_ptr<const PcmBuffer>& sound);

  private:
    void Run();
    // Decodes each followed sound up to its lead; forgets the whole and the dropped ones.
    void DecodeRound();

    const size_t leadFrames_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::vector<std::weak_ptr<const PcmBuffer>> sounds_;
    std::thread thread_;
};

}  // namespace pellavan
