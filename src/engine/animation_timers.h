#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace pellavan {

class GenericGameObject;

// The objects whose animation timer runs, keyed by the timer id: a firing timer finds its object in
// constant time, however many objects animate.
class AnimationTimerRegistry {
  public:
    bool Add(uint32_t key, std::weak_ptr<GenericGameObject> object) {
        return objects_.emplace(key, std::move(object)).second;
    }
    bool Remove(uint32_t key) { return objects_.erase(key) != 0; }
    bool Contains(uint32_t key) const { return objects_.count(key) != 0; }
    // The object registered under `key`, or nothing when there is none or it is gone.
    std::shared_ptr<GenericGameObject> Find(uint32_t key) const {
        const auto found = objects_.find(key);
        return found == objects_.end() ? nullptr : found->second.lock();
    }
    bool Empty() const { return objects_.empty(); }
    size_t Count() const { return objects_.size(); }

  private:
    std::unordered_map<uint32_t, std::weak_ptr<GenericGameObject>> objects_;
};

}  // namespace pellavan
