#pragma once
#include <cstdint>

namespace pellavan {

class Mixer;

// Where the mixer's sound goes: a real device whose callback pulls from the mixer on its own thread, or a
// virtual one that mixes as the virtual clock moves. Control calls on the mixer happen between Lock and
// Unlock, after Sync has brought the mixer up to the present.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    // Mixes whatever the present time asks for; a real device's callback does this by itself.
    virtual void Sync() = 0;
    // A paused output plays nothing and moves no voice on; a virtual one follows its clock instead.
    virtual void SetPaused(bool /*paused*/) {}
    // A real device's callback mixes on a thread of its own, where nothing may wait.
    virtual bool MixesOnItsOwnThread() const { return false; }
};

// Holds the output's lock for a scope.
class AudioLock {
  public:
    explicit AudioLock(AudioOutput& output) : output_(output) {
        output_.Sync();
        output_.Lock();
    }
    ~AudioLock() { output_.Unlock(); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;

  private:
    AudioOutput& output_;
};

}  // namespace pellavan
