/*
 * Drives one player's voice in the shared mixer. Initialize decodes the file through the audio
 * engine and binds the buffer to a new voice. Every control and query then goes through WithGraph,
 * which holds the output's lock while it uses the mixer. Decoding further into the buffer happens
 * outside that lock, in SetPosition and GetDuration, before the locked call. Captions are told of
 * starts and ends. A decode fault found after the start is logged once, when the sound stops.
 */
#include "media/sound/dshow_obj.h"

#include <algorithm>
#include <cmath>

#include "media/media_context.h"
#include "media/sound/audio_engine.h"

namespace pellavan {

template <class Result, class Use>
Result DShowObj::WithGraph(Result none, Use use) const {
    // No voice, no engine, or a voice without a buffer (a failed load) makes the call a no-op that
    // returns `none`. The mixer is only touched while the output is locked, because the device
    // callback may be mixing on its own thread.
    if (voice_ < 0 || !context_.audio) return none;
    AudioLock lock(context_.audio->Output());
    Mixer& mixer = context_.audio->GetMixer();
    if (!mixer.HasBuffer(voice_)) return none;
    return use(mixer, voice_);
}

DShowObj::~DShowObj() {
    Remove();
    context_.Captions.Ended(this);
}

void DShowObj::Initialize(const std::string& fileName) {
    // The same file name, compared without case, with a voice already built keeps that voice with
    // its position and settings.
    if (EqualsIgnoreCase(fileName, fileName_) && voice_ >= 0) return;
    Remove();
    AudioEngine* audio = context_.audio;
    if (!audio) return;
    // "RenderFile": the file is decoded once (a long one from its start on, the rest as it plays); a
    // failure shows the file and the decoder's own words.
    std::string error;
    // Load runs before the lock is taken at the end, so a long decode never holds up the device
    // callback.
    auto buffer = audio->Load(context_.files.ToDiskPath(fileName), error);
    if (!buffer) context_.system.ShowMessageBox("Pellavan", fileName + ": " + error, MessageBoxButtons::Ok);
    // A failed load still records the name and gets a voice with no buffer. Later calls therefore
    // return their defaults, and the same name is not loaded again until Remove.
    fileName_ = fileName;
    buffer_ = buffer;
    faultTold_ = false;
    AudioLock lock(audio->Output());
    Mixer& mixer = audio->GetMixer();
    voice_ = mixer.CreateVoice();
    if (buffer) mixer.SetBuffer(voice_, buffer);
    mixer.SetRate(voice_, 1.0);
}

void DShowObj::Play() {
    // started_ is passed as `none`, so it stays as it was when nothing can play.
    started_ = WithGraph(started_, [](Mixer& mixer, int voice) {
        mixer.SetPosition(voice, 0);
        mixer.Run(voice);
        return true;
    });
    if (started_) context_.Captions.Started(this);
}

void DShowObj::Pause() {
    // The comma discards whatever Pause returns; `true` only gives WithGraph a result type.
    WithGraph(false, [](Mixer& mixer, int voice) { return mixer.Pause(voice), true; });
}

void DShowObj::StopSound() {
    started_ = WithGraph(started_, [](Mixer& mixer, int voice) {
        mixer.Stop(voice);
        mixer.SetPosition(voice, 0);
        return false;
    });
    context_.Captions.Ended(this);
}

void DShowObj::SetVolume(int32_t volume) {
    WithGraph(false, [volume](Mixer& mixer, int voice) {
        return mixer.SetVolume(voice, std::clamp<int32_t>(volume, -10000, 0)), true;
    });
}

void DShowObj::SetBalance(int32_t balance) {
    WithGraph(false, [balance](Mixer& mixer, int voice) {
        return mixer.SetBalance(voice, std::clamp<int32_t>(balance, -10000, 10000)), true;
    });
}

void DShowObj::SetRate(double rate) {
    WithGraph(false,
              [rate](Mixer& mixer, int voice) { return mixer.SetRate(voice, rate <= 0 ? 0.1 : rate), true; });
}

// Before the lock, the buffer is decoded to position × rate plus kFirstFrames frames; for example,
// 2.5 s gives 110250 + kFirstFrames. The 1e9 s cap keeps the cast to size_t in range. A zero,
// negative or non-finite position skips this step. The mixer then clamps the seek to the voice's
// present duration.
void DShowObj::SetPosition(double position) {
    // The sound is decoded up to the new position and a little beyond, so it can play on from there.
    if (buffer_ && position > 0 && std::isfinite(position))
        buffer_->DecodeUpTo(static_cast<size_t>(std::min(position, 1e9) * PcmBuffer::kRate) +
                            AudioEngine::kFirstFrames);
    WithGraph(false, [position](Mixer& mixer, int voice) {
        return mixer.SetPosition(voice, std::clamp(position, 0.0, mixer.Duration(voice))), true;
    });
}

void DShowObj::SeekSound(double amount) {
    SetPosition(GetPosition() + amount);
}

int32_t DShowObj::GetVolume() const {
    return WithGraph(int32_t{0}, [](Mixer& mixer, int voice) { return mixer.Volume(voice); });
}

int32_t DShowObj::GetBalance() const {
    return WithGraph(int32_t{0}, [](Mixer& mixer, int voice) { return mixer.Balance(voice); });
}

double DShowObj::GetRate() const {
    return WithGraph(0.0, [](Mixer& mixer, int voice) { return mixer.Rate(voice); });
}

double DShowObj::GetPosition() const {
    return WithGraph(0.0, [](Mixer& mixer, int voice) { return mixer.Position(voice); });
}

double DShowObj::GetDuration() const {
    // DecodeAll runs first and outside the lock, so the duration reported is the whole file's
    // rather than the part decoded so far.
    if (buffer_) buffer_->DecodeAll();
    return WithGraph(0.0, [](Mixer& mixer, int voice) { return mixer.Duration(voice); });
}

bool DShowObj::StillPlaying(int32_t /*timeoutMs*/) const {
    // Never waits: the mixer knows at once whether the voice has reached its end.
    if (!started_) return false;
    // A started voice that is no longer playing has run to its end, and that is the moment a late
    // decode fault is reported.
    const bool playing = WithGraph(false, [](Mixer& mixer, int voice) { return !mixer.ReachedEnd(voice); });
    if (!playing) WarnOfLateFault();
    return playing;
}

void DShowObj::WarnOfLateFault() const {
    // The buffer's error is final only once it is complete. faultTold_ is mutable so this const
    // path can record that the warning was given.
    if (faultTold_ || !buffer_ || !buffer_->Complete()) return;
    faultTold_ = true;
    if (const std::string error = buffer_->Error(); !error.empty())
        context_.log.Warn(fileName_, 0, "the sound stops early: " + error);
}

bool DShowObj::IsRunning() const {
    return WithGraph(false, [](Mixer& mixer, int voice) { return mixer.Running(voice); });
}

void DShowObj::Remove() {
    if (voice_ >= 0 && context_.audio) {
        AudioLock lock(context_.audio->Output());
        context_.audio->GetMixer().Stop(voice_);
        context_.audio->GetMixer().DestroyVoice(voice_);
    }
    // These are reset even without an engine, so the player is left empty either way.
    voice_ = -1;
    buffer_.reset();
    started_ = false;
    context_.Captions.Ended(this);
    fileName_.clear();  // a removed player builds its file again when asked
}

}  // namespace pellavan
