/*
 * Runs one script statement on a game object and checks object data for verify mode. Interpret
 * splits the statement's first two space-separated words, picks a statement kind from the first
 * and expands directives in the second with ReplaceDirectives. In verify mode it writes isValid;
 * otherwise it acts. The checks chain: StateCheck needs the object state, its sound through
 * SoundCheck (the sound file must exist) and its animation through AnimationCheck, which runs
 * FrameCheck on every frame.
 */
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation_frame.h"
#include "engine/animation_state.h"
#include "engine/engine_context.h"
#include "engine/generic_game_object.h"
#include "engine/obj_state.h"
#include "engine/object_creation.h"
#include "engine/state_names.h"
#include "media/sound/sound_state.h"
#include "text/scratch_text.h"
#include "text/string_functions.h"

namespace pellavan {

// At most one of the three name directives is replaced per call, in the order shown, so a word
// holding two of them keeps the later one as written.
std::string GenericGameObject::ReplaceDirectives(std::string word) const {
    // Every directive starts with '<': a word without one has nothing to replace.
    if (word.find('<') == std::string::npos) return word;
    std::string result = std::move(word);
    // One name directive.
    if (ContainsIgnoreCase(result, "<rootobjectname>")) {
        result = SF_replace(result, "<rootobjectname>", RootObjectName(m_ObjectName));
    } else if (ContainsIgnoreCase(result, "<objectname>")) {
        result = SF_replace(result, "<objectname>", m_ObjectName);
    } else if (ContainsIgnoreCase(result, "<parentobjectname>")) {
        // The parent's name goes in only while the parent object is alive and the logic link has
        // expired; otherwise the directive stays in the word.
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
    // These two also exclude each other. For the root, "-highlight" is removed before "highlight",
    // so "door-highlight" becomes "door" rather than "door-".
    if (ContainsIgnoreCase(result, "<currentstate>")) {
        result = SF_replace(result, "<currentstate>", current);
    } else if (ContainsIgnoreCase(result, "<currentrootstate>")) {
        result = SF_replace(result, "<currentrootstate>",
                            SF_remove(SF_remove(current, "-highlight"), "highlight"));
    }
    // The increment directive is always tried last, on whatever the earlier replacements left.
    return SF_replace(result, "<incrementstate>", IncrementStateName(current));
}

namespace {

// The first two words of a statement; empty words between spaces do not count.
struct FirstWords {
    std::string_view first, second;
    size_t count = 0;  // 0, 1 or 2: how many of them there are
};

// The views point into the statement, so it must outlive them. For "  change  door extra", the
// empty runs between spaces are skipped: first is "change", second is "door", count is 2, and
// "extra" is never read.
FirstWords SplitFirstWords(std::string_view statement) {
    FirstWords words;
    for (size_t start = 0; start < statement.size() && words.count < 2;) {
        size_t end = statement.find(' ', start);
        if (end == std::string_view::npos) end = statement.size();
        if (end > start)
            (words.count++ == 0 ? words.first : words.second) = statement.substr(start, end - start);
        start = end + 1;
    }
    return words;
}

// What a statement's first word asks for.
enum class Statement { Mtp, Change, RunSound, RunState, ShowType, Unknown };

Statement StatementOf(std::string_view first) {
    if (EqualsIgnoreCase(first, "mtp")) return Statement::Mtp;
    if (EqualsIgnoreCase(first, "change")) return Statement::Change;
    if (EqualsIgnoreCase(first, "runsound")) return Statement::RunSound;
    if (EqualsIgnoreCase(first, "runstate")) return Statement::RunState;
    // Unlike the others, this is a containment test, so a first word such as "showtype_door"
    // matches.
    if (ContainsIgnoreCase(first, "showtype")) return Statement::ShowType;
    return Statement::Unknown;
}

}  // namespace

void GenericGameObject::Interpret(const std::string& statement, bool verifyMode, bool& isValid) {
    if (context_.ExitRequested) return;
    const FirstWords split = SplitFirstWords(statement);
    // An empty or all-space statement has count 0 and is treated as unknown.
    const Statement kind = split.count == 0 ? Statement::Unknown : StatementOf(split.first);
    // A statement that needs a second word and has none is skipped.
    const bool needsSecond = kind != Statement::ShowType && kind != Statement::Unknown;
    if (split.count == 0 || (needsSecond && split.count < 2)) {
        if (verifyMode) isValid = false;
        return;
    }
    // The second word lives for this statement only; with no directive in it, it is taken as it stands.
    ScratchText scratch(split.second);
    std::string& second = scratch.text();
    if (second.find('<') != std::string::npos) second = ReplaceDirectives(second);
    switch (kind) {
        case Statement::Mtp:
            Derived()->NotifyParent(second, verifyMode, isValid);
            break;
        case Statement::Change:
            if (verifyMode) {
                isValid = StateCheck(second);
            } else {
                Derived()->ProcessState(second);
            }
            break;
        case Statement::RunSound:
            if (verifyMode) {
                isValid = SoundCheck(second);
            } else if (!context_.TakeSoundWord || !context_.TakeSoundWord(*this, second)) {
                RunSound(second);
            }
            break;
        case Statement::RunState:
            if (verifyMode) {
                isValid = StateCheck(second);
            } else {
                RunTemporaryState(second);
            }
            break;
        case Statement::ShowType: {
            // The message is a copy, because HandleMessage may change its text. It is handled with
            // verify mode off, and its validity answer goes to a local that is dropped, so the
            // caller's isValid is left alone.
            std::string message = statement;
            bool own = false;
            HandleMessage(message, nullptr, false, own);
            break;
        }
        case Statement::Unknown:
            if (verifyMode) isValid = false;
            break;
    }
}

bool GenericGameObject::SoundCheck(const std::string& sound) const {
    // "nothing" is a valid sound without any lookup. Any other name needs a non-null sound state
    // whose file the context's file system reports as existing.
    if (EqualsIgnoreCase(sound, "nothing")) return true;
    const auto* found = m_ptrSoundStates.Find(sound);
    return found && *found && context_.files.FileExists((*found)->Sound);
}

bool GenericGameObject::FrameCheck(const std::string& frame) const {
    const auto* found = m_ptrFrames.Find(frame);
    if (!found || !*found) return false;
    const AnimationFrame& f = **found;
    // The bounds are inclusive: ScreenX -800 passes and 801 fails. Width and height must also be
    // non-negative.
    auto within = [](int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; };
    return within(f.ScreenX, -800, 800) && within(f.FrameSetWidth, -800, 800) &&
           within(f.ScreenY, -600, 600) && within(f.FrameSetHeight, -600, 600) && within(f.width, 0, 800) &&
           within(f.height, 0, 600);
}

bool GenericGameObject::AnimationCheck(const std::string& animation) const {
    // "nothing" passes without a lookup, and an animation that lists no frames also passes.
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
    // The checks short-circuit: a missing state stops before the sound check, and a bad sound
    // stops before the animation's frames are examined.
    return found && *found && SoundCheck((*found)->SoundState) && AnimationCheck((*found)->AnimationState);
}

}  // namespace pellavan
