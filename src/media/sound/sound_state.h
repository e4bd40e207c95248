#pragma once
#include <memory>
#include <string>

namespace pellavan {

class DShowObj;
class GameObject;

// A named sound of an object or of the global list.
class SoundState {
public:
    explicit SoundState(std::string name = "") : Name(std::move(name)) {}

    // The owner whose media player plays this sound.
    void SetParent(const std::shared_ptr<GameObject>& owner) { owner_ = owner; }
    void Initialize(const std::string& path, bool global) {
        Sound = path;
        global_ = global;
    }
    void SetLoopState(const std::string& loop) { DoWeLoop = loop; }
    // Opens the media file now rather than at the first play.
    void LoadSound() { loadRequested_ = true; }

    bool IsGlobal() const { return global_; }
    bool LoadRequested() const { return loadRequested_; }
    std::shared_ptr<GameObject> Owner() const { return owner_.lock(); }

    std::string Name;
    std::string Sound;
    std::string DoWeLoop;

private:
    std::weak_ptr<GameObject> owner_;
    bool global_ = false;
    bool loadRequested_ = false;
};

}  // namespace pellavan
