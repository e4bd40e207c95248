#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace pellavan {

class DShowObj;
class MediaContext;
class PlayerOwner;

// A named sound: an object's sound plays on the object's shared player, a free-standing one (global
// sounds, the music) on a player of its own.
class SoundState {
  public:
    SoundState(MediaContext& context, std::string name) : Name(std::move(name)), context_(context) {}
    ~SoundState() { Release(); }
    SoundState(const SoundState&) = delete;
    SoundState& operator=(const SoundState&) = delete;

    // The file's ".wav" becomes ".wma". Usable when the file exists (and, free-standing, its player was
    // made).
    void Initialize(const std::string& soundFile, bool isGlobal);
    void LoadSound();
    void PlaySound();
    void StopSound();
    void Pause();
    void SetRate(double rate);
    void SetVolume(int32_t volume);
    void SetPosition(double position);
    bool IsPlaying() const;
    // This sound is being heard now: its player holds its file and runs.
    bool Audible() const;
    void SetLoopState(const std::string& word);
    void SetParent(const std::shared_ptr<PlayerOwner>& parent);
    void Release();

    bool Usable() const { return usable_; }
    bool Loaded() const { return loaded_; }
    bool IsGlobal() const { return global_; }

    std::string Name;
    std::string Sound;
    bool DoWeLoop = false;

  private:
    // The player this sound plays on: the parent's shared one, or its own.
    std::shared_ptr<DShowObj> Player() const;

    MediaContext& context_;
    bool hasParent_ = false;
    std::weak_ptr<PlayerOwner> parent_;
    std::shared_ptr<DShowObj> ownPlayer_;
    bool usable_ = false;
    bool loaded_ = false;
    bool global_ = false;
};

// While the content checker runs, a sound with no file to play gets a warning at the line that names it.
void CheckSoundFile(MediaContext& context, const SoundState& sound, const std::string& file, int line);

}  // namespace pellavan
