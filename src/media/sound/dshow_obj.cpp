#include "media/sound/dshow_obj.h"

#include <algorithm>

#include "media/sound/audio_engine.h"
#include "shell/game_context.h"

namespace pellavan {

DShowObj::~DShowObj() { Remove(); }

bool DShowObj::HasGraph() const {
    if (voice_ < 0 || !context_.audio) return false;
    AudioLock lock(context_.audio->Output());
    return context_.audio->GetMixer().HasBuffer(voice_);
}

void DShowObj::Initialize(const std::string& fileName) {
    if (EqualsIgnoreCase(fileName, fileName_) && voice_ >= 0) return;
    Remove();
    AudioEngine* audio = context_.audio;
    if (!audio) return;
    // "RenderFile": the whole file is decoded once; a failure shows the decoder's own words.
    std::string error;
    auto buffer = audio->Load(context_.files.ToDiskPath(fileName), error);
    if (!buffer) context_.system.ShowMessageBox("Pellavan", error, MessageBoxButtons::Ok);
    fileName_ = fileName;
    AudioLock lock(audio->Output());
    Mixer& mixer = audio->GetMixer();
    voice_ = mixer.CreateVoice();
    if (buffer) mixer.SetBuffer(voice_, buffer);
    mixer.SetRate(voice_, 1.0);
}

void DShowObj::Play() {
    if (!HasGraph()) return;
    AudioLock lock(context_.audio->Output());
    context_.audio->GetMixer().SetPosition(voice_, 0);
    context_.audio->GetMixer().Run(voice_);
    started_ = true;
}

void DShowObj::Pause() {
    if (!HasGraph()) return;
    AudioLock lock(context_.audio->Output());
    context_.audio->GetMixer().Pause(voice_);
}

void DShowObj::StopSound() {
    if (!HasGraph()) return;
    AudioLock lock(context_.audio->Output());
    context_.audio->GetMixer().Stop(voice_);
    context_.audio->GetMixer().SetPosition(voice_, 0);
    started_ = false;
}

void DShowObj::SetVolume(int32_t volume) {
    if (!HasGraph()) return;
    AudioLock lock(context_.audio->Output());
    context_.audio->GetMixer().SetVolume(voice_, std::clamp<int32_t>(volume, -10000, 0));
}

void DShowObj::SetBalance(int32_t balance) {
    if (!HasGraph()) return;
    AudioLock lock(context_.audio->Output());
    context_.audio->GetMixer().SetBalance(voice_, std::clamp<int32_t>(balance, -10000, 10000));
}

void DShowObj::SetRate(double rate) {
    if (!HasGraph()) return;
    AudioLock lock(context_.audio->Output());
    context_.audio->GetMixer().SetRate(voice_, rate <= 0 ? 0.1 : rate);
}

void DShowObj::SetPosition(double position) {
    if (!HasGraph()) return;
    AudioLock lock(context_.audio->Output());
    Mixer& mixer = context_.audio->GetMixer();
    mixer.SetPosition(voice_, std::clamp(position, 0.0, mixer.Duration(voice_)));
}

void DShowObj::SeekSound(double amount) { SetPosition(GetPosition() + amount); }

int32_t DShowObj::GetVolume() const {
    if (!HasGraph()) return 0;
    AudioLock lock(context_.audio->Output());
    return context_.audio->GetMixer().Volume(voice_);
}

int32_t DShowObj::GetBalance() const {
    if (!HasGraph()) return 0;
    AudioLock lock(context_.audio->Output());
    return context_.audio->GetMixer().Balance(voice_);
}

double DShowObj::GetRate() const {
    if (!HasGraph()) return 0;
    AudioLock lock(context_.audio->Output());
    return context_.audio->GetMixer().Rate(voice_);
}

double DShowObj::GetPosition() const {
    if (!HasGraph()) return 0;
    AudioLock lock(context_.audio->Output());
    return context_.audio->GetMixer().Position(voice_);
}

double DShowObj::GetDuration() const {
    if (!HasGraph()) return 0;
    AudioLock lock(context_.audio->Output());
    return context_.audio->GetMixer().Duration(voice_);
}

bool DShowObj::StillPlaying(int32_t /*timeoutMs*/) const {
    // Never waits: the mixer knows at once whether the voice has reached its end.
    if (!HasGraph() || !started_) return false;
    AudioLock lock(context_.audio->Output());
    return !context_.audio->GetMixer().ReachedEnd(voice_);
}

bool DShowObj::IsRunning() const {
    if (!HasGraph()) return false;
    AudioLock lock(context_.audio->Output());
    return context_.audio->GetMixer().Running(voice_);
}

void DShowObj::Remove() {
    if (voice_ >= 0 && context_.audio) {
        AudioLock lock(context_.audio->Output());
        context_.audio->GetMixer().Stop(voice_);
        context_.audio->GetMixer().DestroyVoice(voice_);
    }
    voice_ = -1;
    started_ = false;
    fileName_.clear();  // a removed player builds its file again when asked
}

}  // namespace pellavan
