#pragma once
#include <memory>
#include <string>
#include <unordered_map>

namespace pellavan {

class GenericGameObject;

// The objects whose animation timer runs, keyed by the timer id's decimal text: a firing timer finds its
// object in constant time, however many objects animate.
class AnimationTimerRegistry {
  public:
    bool Add(const std::string& key, std::weak_ptr<GenericGameObject> object) {
        return objects_.emplace(key, std::move(object)).second;
    }
    bool Remove(const std::string& key) { return objects_.erase(key) != 0; }
    bool Contains(const std::string& key) const { return objects_.count(key) != 0; }
    // The object registered under `key`, or nothing when there is none or it is gone.
    std::shared_ptr<GenericGameObject> Find(const std::string& key) const {
        const auto found = objects_.find(key);
        return found == objects_.end() ? nullptr : found->second.lock();
    }
    bool Empty() const { return objects_.empty(); }
    size_t Count() const { return objects_.size(); }

  private:
    std::unordered_map<std::string, std::weak_ptr<GenericGameObject>> objects_;
};

}  // namespace pellavan
