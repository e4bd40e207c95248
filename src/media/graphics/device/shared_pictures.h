#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace pellavan {

// The pictures a back-end has loaded and that are still held, by path and a fingerprint of the pixels the
// file gave: objects that load the same file share one picture, so blitting many of them reads one
// surface. A file that gives other pixels, as after an edit, gets a picture of its own.
template <class PictureType>
class SharedPictures {
  public:
    // The picture loaded from `path` with these pixels, while something holds it.
    std::shared_ptr<PictureType> Find(const std::string& path, uint64_t fingerprint) const {
        const auto found = entries_.find(path);
        if (found == entries_.end() || found->second.fingerprint != fingerprint) return nullptr;
        return found->second.picture.lock();
    }
    void Keep(const std::string& path, uint64_t fingerprint, const std::shared_ptr<PictureType>& picture) {
        if (entries_.size() >= pruneAt_) Prune();
        entries_[path] = Entry{fingerprint, picture};
    }
    // The picture's pixels change: it is shared no more.
    void Forget(const PictureType* picture) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->second.picture.lock().get() != picture) continue;
            entries_.erase(it);
            return;
        }
    }

  private:
    struct Entry {
        uint64_t fingerprint = 0;
        std::weak_ptr<PictureType> picture;
    };
    // Drops the pictures no one holds, so the list grows with the pictures held, not with every load.
    void Prune() {
        std::erase_if(entries_, [](const auto& entry) { return entry.second.picture.expired(); });
        pruneAt_ = 2 * entries_.size() + 64;
    }

    std::unordered_map<std::string, Entry> entries_;
    size_t pruneAt_ = 64;
};

}  // namespace pellavan
