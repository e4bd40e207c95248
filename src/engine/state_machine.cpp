#include <string>

#include "engine/engine_context.h"
#include "engine/generic_game_object.h"
#include "engine/obj_state.h"
#include "engine/state_names.h"
#include "media/sound/sound_state.h"
#include "text/string_functions.h"

namespace pellavan {

std::string GenericGameObject::ProcessState(const std::string& state) {
    // The first state of that name; an unknown name changes nothing.
    auto found = QueryObjState(state);
    if (!found) return "nothing";
    // Remember the old sound and take the new state.
    if (m_ptrCurrObjState) m_strPrevSound = m_ptrCurrObjState->SoundState;
    m_ptrCurrObjState = found;
    // A running object starts the state's sound and animation; the doctor talks even while off,
    // unless the sound belongs to a sub-game.
    if (m_ObjectOn) {
        RunSound(found->SoundState);
        StartAnimation(found->AnimationState);
    } else if (EqualsIgnoreCase(m_ObjectName, "doctor") &&
               !ContainsIgnoreCase(found->SoundState, "subgame")) {
        RunSound(found->SoundState);
    }
    return "nothing";
}

void GenericGameObject::RunSound(const std::string& sound) {
    if (EqualsIgnoreCase(sound, "unchanged")) return;
    // A name the object has no sound for (such as a previous "unchanged") stops and starts nothing.
    if (!EqualsIgnoreCase(m_strPrevSound, "nothing")) {
        if (auto previous = QuerySoundState(m_strPrevSound)) previous->StopSound();
    }
    if (EqualsIgnoreCase(sound, "nothing")) return;
    if (auto next = QuerySoundState(sound)) {
        next->PlaySound();
        m_strPlayingSound = sound;
    }
}

void GenericGameObject::RunTemporaryState(const std::string& state) {
    if (!EqualsIgnoreCase(state, CurrentState()) || EqualsIgnoreCase(m_ObjectName, "doctor")) {
        // Only the first of a chain of temporary states remembers where to go back to.
        if (m_ptrReturnStates.empty() && m_ptrCurrObjState) m_ptrReturnStates.push_back(CurrentState());
        Derived()->ProcessState(state);
    }
}

void GenericGameObject::StateDone() {
    // Back to the state saved when the temporary one began.
    if (m_ptrReturnStates.empty()) return;
    const std::string saved = m_ptrReturnStates.back();
    m_ptrReturnStates.pop_back();
    // A patient's "-owww" reaction to a wrong treatment: start over, or on "Easy" try again.
    if (EqualsIgnoreCase(m_ObjectType, "patient") && ContainsIgnoreCase(CurrentState(), "-owww")) {
        bool isValid = false;
        if (!EqualsIgnoreCase(context_.Difficulty, "Easy")) {
            Derived()->ProcessState("default");
            std::string startOver = "toobj_doctor_runstate_startover";
            NotifyParent(startOver, false, isValid);
            std::string resetInventions = "totype_invention_changestate_default";
            NotifyParent(resetInventions, false, isValid);
        } else {
            std::string tryAgain = "toobj_doctor_runstate_tryagain";
            NotifyParent(tryAgain, false, isValid);
            Derived()->ProcessState(saved);
        }
        return;
    }
    // Enter the saved state again.
    Derived()->ProcessState(saved);
}

}  // namespace pellavan
