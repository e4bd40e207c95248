#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "media/sound/pcm_buffer.h"

namespace pellavan {

class MediaContext;

// One media player, built for one file at a time: a voice of the mixer holding the decoded file.
// Volumes and balances are hundredths of a decibel, positions seconds.
class DShowObj {
  public:
    explicit DShowObj(MediaContext& context) : context_(context) {}
    ~DShowObj();
    DShowObj(const DShowObj&) = delete;
    DShowObj& operator=(const DShowObj&) = delete;

    // Builds the player for a file (a full game path); the same file again keeps what is built.
    void Initialize(const std::string& fileName);
    void Play();
    void Pause();
    void StopSound();
    void SetVolume(int32_t volume);
    void SetBalance(int32_t balance);
    void SetRate(double rate);
    void SetPosition(double position);
    void SeekSound(double amount);
    int32_t GetVolume() const;
    int32_t GetBalance() const;
    double GetRate() const;
    double GetPosition() const;
    double GetDuration() const;
    // True from Play until the file has played to its end or was stopped; false when nothing is built.
    bool StillPlaying(int32_t timeoutMs) const;
    void Remove();
    // Sound is coming out of this player now (for reports; the game itself asks StillPlaying).
    bool IsRunning() const;

    const std::string& FileName() const { return fileName_; }

  private:
    // Runs `use` on the mixer and this player's voice under the output's lock when a file is built;
    // otherwise gives `none`. Every call of the player goes through here.
    template <class Result, class Use>
    Result WithGraph(Result none, Use use) const;

    // A fault found while decoding after the start ends the sound there; it is told once, as a warning.
    void WarnOfLateFault() const;

    MediaContext& context_;
    std::string fileName_;
    std::shared_ptr<const PcmBuffer> buffer_;  // also the voice's; decoded further here, never under the lock
    mutable bool faultTold_ = false;
    int voice_ = -1;
    bool started_ = false;  // played and not stopped since
};

}  // namespace pellavan
