/*
 * Keeps sounds in a list ordered by use, with a map from path to list node. Find and Put move a
 * path to the front, and Put then trims idle sounds from the back until the idle total fits the
 * budget.
 */
#include "media/sound/sound_cache.h"

namespace pellavan {

std::shared_ptr<const PcmBuffer> SoundCache::Find(const std::string& path) {
    const auto found = byPath_.find(path);
    if (found == byPath_.end()) return nullptr;
    // Splice relinks the node without invalidating the iterator stored in `byPath_`.
    entries_.splice(entries_.begin(), entries_, found->second);
    return found->second->sound;
}

void SoundCache::Put(const std::string& path, std::shared_ptr<const PcmBuffer> sound) {
    if (const auto found = byPath_.find(path); found != byPath_.end()) {
        entries_.erase(found->second);
        byPath_.erase(found);
    }
    entries_.push_front(Entry{path, std::move(sound)});
    byPath_[path] = entries_.begin();
    Trim();
}

void SoundCache::Trim() {
    // Only sounds no voice holds count; the walk goes from the least recently used.
    size_t idle = 0;
    for (const Entry& entry : entries_) {
        // A use count of 1 means only the cache holds the sound, so only such sounds count against
        // the budget.
        if (entry.sound.use_count() == 1) idle += entry.sound->Bytes();
    }
    for (auto at = entries_.end(); idle > idleBudgetBytes_ && at != entries_.begin();) {
        --at;
        // Sounds still held by a voice are stepped over and stay, even when the budget is
        // exceeded.
        if (at->sound.use_count() != 1) continue;
        idle -= at->sound->Bytes();
        byPath_.erase(at->path);
        at = entries_.erase(at);
    }
}

}  // namespace pellavan
