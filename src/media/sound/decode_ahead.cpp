#include "media/sound/decode_ahead.h"

#include <algorithm>
#include <chrono>

namespace pellavan {

namespace {
// How often a sound that is playing is looked at: a small share of the lead, so the lead never runs out.
constexpr std::chrono::milliseconds kLookEvery{100};
}  // namespace

DecodeAhead::DecodeAhead(size_t leadFrames) : leadFrames_(leadFrames), thread_([this] { Run(); }) {}

DecodeAhead::~DecodeAhead() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void DecodeAhead::Follow(const std::shared_ptr<const PcmBuffer>& sound) {
    if (!sound || sound->Complete()) return;
    {
        std::lock_guard lock(mutex_);
        sounds_.push_back(sound);
    }
    wake_.notify_one();
}

void DecodeAhead::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        // Idle until a sound is followed; then a look every so often while any is left.
        if (sounds_.empty()) {
            wake_.wait(lock, [this] { return stopping_ || !sounds_.empty(); });
            continue;
        }
        lock.unlock();
        DecodeRound();
        lock.lock();
        wake_.wait_for(lock, kLookEvery, [this] { return stopping_; });
    }
}

void DecodeAhead::DecodeRound() {
    std::vector<std::weak_ptr<const PcmBuffer>> sounds;
    {
        std::lock_guard lock(mutex_);
        sounds = sounds_;
    }
    for (const auto& weak : sounds) {
        if (auto sound = weak.lock()) sound->DecodeUpTo(sound->Wanted() + leadFrames_);
    }
    std::lock_guard lock(mutex_);
    std::erase_if(sounds_, [](const std::weak_ptr<const PcmBuffer>& weak) {
        auto sound = weak.lock();
        return !sound || sound->Complete();
    });
}

}  // namespace pellavan
