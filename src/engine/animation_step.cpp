#include <string>

#include "engine/animation_frame.h"
#include "engine/animation_state.h"
#include "engine/engine_context.h"
#include "engine/generic_game_object.h"
#include "media/graphics/frame_geometry.h"
#include "media/sound/sound_state.h"
#include "text/string_functions.h"

namespace pellavan {

void GenericGameObject::StartAnimation(const std::string& animation) {
    // "unchanged" keeps the running animation; "nothing" stops it.
    if (EqualsIgnoreCase(animation, "unchanged")) return;
    if (EqualsIgnoreCase(animation, "nothing")) {
        StopAnimationTimer();
        return;
    }
    if (EqualsIgnoreCase(animation, m_strCurrAnimState)) return;
    // "terminate" and an object without a picture keep the frames shown now.
    StopAnimationTimer();
    if (EqualsIgnoreCase(animation, "terminate") || m_bNoPicture) return;
    auto state = QueryAnimationState(animation);
    if (!state) return;  // an animation the object does not have: nothing starts
    // The new animation starts from its first frame.
    m_strCurrAnimState = animation;
    state->Reset();
    if (ContainsIgnoreCase(state->m_strDirective, "randomeffect")) {
        std::string message = "specialeffect_randomeffect";
        bool isValid = false;
        Derived()->HandleMessage(message, nullptr, false, isValid);
    }
    // Only animations that move need a timer.
    if (state->GetNumFrames() < 2) {
        m_TimerID = 0;
        TakeCurrentFrames(*state);
    } else {
        StartAnimationTimer(state->Interval);
    }
    // Its first step is shown at once.
    UpdateAnimationState();
}

void GenericGameObject::TakeCurrentFrames(const AnimationState& state) {
    m_ptrCurrFrames.clear();
    state.ForEachCurrentFrame([&](const std::string& name) {
        if (auto frame = QueryFrameState(name)) m_ptrCurrFrames.push_back(std::move(frame));
    });
}

void GenericGameObject::UpdateAnimationState() {
    // The frames of the running animation's positions.
    auto state = QueryAnimationState(m_strCurrAnimState);
    if (!state) return;
    TakeCurrentFrames(*state);
    // A motion path moves the leading frame.
    state->PostProcess(m_ptrCurrFrames);
    // The leading frame places and sizes the object.
    if (!m_ptrCurrFrames.empty()) {
        const AnimationFrame& lead = *m_ptrCurrFrames.front();
        m_CurrentTextureXCoord = lead.textureX;
        m_CurrentTextureYCoord = lead.textureY;
        m_xpos = SaturateInt16(FrameScreenPosition(m_xpos, lead.ScreenX));
        m_ypos = SaturateInt16(FrameScreenPosition(m_ypos, lead.ScreenY));
        const bool setSize = lead.FrameSetWidth != 0 || lead.FrameSetHeight != 0;
        m_width = SaturateInt16(setSize ? lead.FrameSetWidth : lead.width);
        m_height = SaturateInt16(setSize ? lead.FrameSetHeight : lead.height);
    }
    // The state has finished when its frames are done or its sound has ended.
    state->UpdateAnimationPos();
    bool finished = state->IsLoopDone();
    if (!finished && !m_strPlayingSound.empty()) {
        auto sound = QuerySoundState(m_strPlayingSound);
        finished = !sound || !sound->IsPlaying();
    }
    if (finished) {
        StopAnimationTimer();
        StateDone();
    }
}

}  // namespace pellavan
