/*
 * Routes a named sound's control calls to a player. A sound with a parent looks up the parent's
 * shared player on each call through a weak reference; a free-standing sound uses a player made by
 * Initialize. Initialize must run first, since it sets `usable_`, and every play path checks that
 * flag. `loaded_` records that the player has been given this sound's file.
 */
#include "media/sound/sound_state.h"

#include "media/media_context.h"
#include "media/sound/dshow_obj.h"
#include "media/sound/player_owner.h"
#include "text/game_files.h"
#include "text/string_functions.h"

namespace pellavan {

void SoundState::Initialize(const std::string& soundFile, bool isGlobal) {
    Sound = ToWmaFileName(soundFile);
    global_ = isGlobal;
    loaded_ = false;
    // Usability is decided once here, from whether the renamed file exists.
    const bool exists = PathFitsTheSystem(context_, Sound) && context_.files.FileExists(Sound);
    if (hasParent_) {
        usable_ = exists;
    } else {
        // A free-standing sound gets its own player only when the file exists, so a missing file
        // leaves it with none.
        ownPlayer_ = exists ? std::make_shared<DShowObj>(context_) : nullptr;
        usable_ = exists;
    }
}

void CheckSoundFile(MediaContext& context, const SoundState& sound, const std::string& file, int line) {
    if (!context.CheckingContent || context.files.FileExists(sound.Sound)) return;
    // With no slash, npos + 1 wraps to 0 and the whole path is shown.
    const size_t slash = sound.Sound.find_last_of("\\/");
    context.log.Warn(
        file, line,
        "sound '" + sound.Name + "' has no file to play: " + sound.Sound.substr(slash + 1) + " is missing");
}

std::shared_ptr<DShowObj> SoundState::Player() const {
    if (!hasParent_) return ownPlayer_;
    // Once the parent is gone, this returns null, and every call that needs a player does nothing.
    auto parent = parent_.lock();
    return parent ? parent->GetDShowObj() : nullptr;
}

void SoundState::LoadSound() {
    // A missing file stays silent here too: preloading it must not bring up a message.
    if (hasParent_ && usable_) {
        loaded_ = true;
        if (auto player = Player()) player->Initialize(Sound);
    } else if (!hasParent_ && usable_ && !loaded_) {
        loaded_ = true;
        ownPlayer_->Initialize(Sound);
    }
}

void SoundState::PlaySound() {
    if (!usable_) return;
    auto player = Player();
    if (!player) return;
    if (hasParent_ || !loaded_) {
        // The shared player switches files when another of the object's sounds was its last.
        loaded_ = true;
        player->Initialize(Sound);
    }
    player->Play();
}

void SoundState::StopSound() {
    if (!usable_) return;
    if (auto player = Player()) player->StopSound();
}

void SoundState::Pause() {
    if (auto player = Player()) player->Pause();
}

void SoundState::SetRate(double rate) {
    if (auto player = Player()) player->SetRate(rate);
}

void SoundState::SetVolume(int32_t volume) {
    if (auto player = Player()) player->SetVolume(volume);
}

// Only an own player is moved; for a sound on a parent's player this does nothing.
void SoundState::SetPosition(double position) {
    if (ownPlayer_) ownPlayer_->SetPosition(position);
}

bool SoundState::IsPlaying() const {
    if (!usable_) return false;
    auto player = Player();
    return player && player->StillPlaying(0);
}

bool SoundState::Audible() const {
    if (!usable_) return false;
    auto player = Player();
    // The name check is case-insensitive. A shared player may be running another sound's file,
    // which does not make this sound audible.
    return player && EqualsIgnoreCase(player->FileName(), Sound) && player->IsRunning();
}

void SoundState::SetLoopState(const std::string& word) {
    // Any word other than "loop", in any case, turns looping off.
    DoWeLoop = EqualsIgnoreCase(word, "loop");
}

void SoundState::SetParent(const std::shared_ptr<PlayerOwner>& parent) {
    parent_ = parent;
    // `hasParent_` stays true after the parent dies, so Player returns null instead of falling
    // back to `ownPlayer_`.
    hasParent_ = parent != nullptr;
}

void SoundState::Release() {
    // Remove is called only on an own player that was loaded. The references are then dropped in
    // every case.
    if (!hasParent_ && usable_ && loaded_ && ownPlayer_) ownPlayer_->Remove();
    ownPlayer_.reset();
    parent_.reset();
}

}  // namespace pellavan
