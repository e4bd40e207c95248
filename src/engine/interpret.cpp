#include <string>
#include <vector>

#include "engine/animation_frame.h"
#include "engine/animation_state.h"
#include "engine/engine_context.h"
#include "engine/generic_game_object.h"
#include "engine/global_lookups.h"
#include "engine/obj_state.h"
#include "engine/object_creation.h"
#include "engine/puzzle_piece_memento.h"
#include "engine/question_entry.h"
#include "engine/state_names.h"
#include "media/sound/sound_state.h"
#include "text/string_functions.h"

namespace pellavan {

std::string GenericGameObject::ReplaceDirectives(const std::string& word) const {
    std::string result = word;
    // One name directive.
    if (ContainsIgnoreCase(result, "<rootobjectname>")) {
        result = SF_replace(result, "<rootobjectname>", RootObjectName(m_ObjectName));
    } else if (ContainsIgnoreCase(result, "<objectname>")) {
        result = SF_replace(result, "<objectname>", m_ObjectName);
    } else if (ContainsIgnoreCase(result, "<parentobjectname>")) {
        if (auto parent = m_Parent.object.lock(); parent && m_Parent.logic.expired()) {
            result = SF_replace(result, "<parentobjectname>", parent->ObjectName());
        }
    }
    // The object's own words: its last action, its type, its region.
    result = SF_replace(result, "<curractionstate>", m_strLastAction);
    result = SF_replace(result, "<objecttype>", m_ObjectType);
    result = SF_replace(result, "<currentregion>", m_strCurrRegion);
    // The current state, whole or as its root without the trailing number.
    const std::string current = CurrentState();
    if (ContainsIgnoreCase(result, "<currentstate>")) {
        result = SF_replace(result, "<currentstate>", current);
    } else if (ContainsIgnoreCase(result, "<currentrootstate>")) {
        result = SF_replace(result, "<currentrootstate>",
                            SF_remove(SF_remove(current, "-highlight"), "highlight"));
    }
    return SF_replace(result, "<incrementstate>", IncrementStateName(current));
}

void GenericGameObject::Interpret(const std::string& statement, bool verifyMode, bool& isValid) {
    auto words = SplitWords(statement, " ");
    if (words.empty()) {
        if (verifyMode) isValid = false;
        return;
    }
    if (words.size() >= 2) words[1] = ReplaceDirectives(words[1]);
    const std::string& first = words[0];
    const bool known = EqualsIgnoreCase(first, "mtp") || EqualsIgnoreCase(first, "change") ||
                       EqualsIgnoreCase(first, "runsound") || EqualsIgnoreCase(first, "runstate");
    // A statement that needs a second word and has none is skipped.
    if (known && words.size() < 2) {
        if (verifyMode) isValid = false;
        return;
    }
    if (EqualsIgnoreCase(first, "mtp")) {
        std::string message = words[1];
        Derived()->NotifyParent(message, verifyMode, isValid);
    } else if (EqualsIgnoreCase(first, "change")) {
        if (verifyMode) {
            isValid = StateCheck(words[1]);
        } else {
            Derived()->ProcessState(words[1]);
        }
    } else if (EqualsIgnoreCase(first, "runsound")) {
        if (verifyMode) {
            isValid = SoundCheck(words[1]);
        } else if (!ContainsIgnoreCase(words[1], "<puzzlestate>")) {
            RunSound(words[1]);
        } else {
            RunQuestionSound();
        }
    } else if (EqualsIgnoreCase(first, "runstate")) {
        if (verifyMode) {
            isValid = StateCheck(words[1]);
        } else {
            RunTemporaryState(words[1]);
        }
    } else if (ContainsIgnoreCase(first, "showtype")) {
        std::string message = statement;
        bool own = false;
        HandleMessage(message, nullptr, false, own);
    } else if (verifyMode) {
        isValid = false;
    }
}

void GenericGameObject::RunQuestionSound() {
    // Only puzzle pieces have a puzzle state to ask about.
    if (!m_PuzzlePieceInfo) return;
    const std::string sound = QuestionSoundFor(context_, m_PuzzlePieceInfo->m_strState);
    if (sound.empty()) return;
    if (auto state = GetGlobalSoundState(context_, sound)) state->PlaySound();
}

bool GenericGameObject::SoundCheck(const std::string& sound) const {
    if (EqualsIgnoreCase(sound, "nothing")) return true;
    const auto* found = m_ptrSoundStates.Find(sound);
    return found && *found && context_.files.FileExists((*found)->Sound);
}

bool GenericGameObject::FrameCheck(const std::string& frame) const {
    const auto* found = m_ptrFrames.Find(frame);
    if (!found || !*found) return false;
    const AnimationFrame& f = **found;
    auto within = [](int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; };
    return within(f.ScreenX, -800, 800) && within(f.FrameSetWidth, -800, 800) &&
           within(f.ScreenY, -600, 600) && within(f.FrameSetHeight, -600, 600) && within(f.width, 0, 800) &&
           within(f.height, 0, 600);
}

bool GenericGameObject::AnimationCheck(const std::string& animation) const {
    if (EqualsIgnoreCase(animation, "nothing")) return true;
    const auto* found = m_ptrAnimStates.Find(animation);
    if (!found || !*found) return false;
    std::vector<std::string> frames;
    (*found)->EnumerateAllFrames(frames);
    for (const auto& frame : frames) {
        if (!FrameCheck(frame)) return false;
    }
    return true;
}

bool GenericGameObject::StateCheck(const std::string& state) const {
    const auto* found = m_ptrObjStates.Find(state);
    return found && *found && SoundCheck((*found)->SoundState) && AnimationCheck((*found)->AnimationState);
}

}  // namespace pellavan
