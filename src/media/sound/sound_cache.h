#pragma once
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "media/sound/pcm_buffer.h"

namespace pellavan {

// Decoded sounds kept by path. A sound that a voice still holds costs nothing more to keep; of the
// others, the least recently used go once together they hold more than the budget.
class SoundCache {
  public:
    explicit SoundCache(size_t idleBudgetBytes) : idleBudgetBytes_(idleBudgetBytes) {}

    // The sound kept for the path, now the most recently used; nothing when it is not kept.
    std::shared_ptr<const PcmBuffer> Find(const std::string& path);
    void Put(const std::string& path, std::shared_ptr<const PcmBuffer> sound);
    // Drops every sound kept; the voices that play one keep theirs.
    void Clear() {
        entries_.clear();
        byPath_.clear();
    }

  private:
    struct Entry {
        std::string path;
        std::shared_ptr<const PcmBuffer> sound;
    };
    void Trim();

    size_t idleBudgetBytes_;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> byPath_;
};

}  // namespace pellavan
