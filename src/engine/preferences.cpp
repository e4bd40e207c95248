/*
 * Applies a space-separated list of key_value words to an object. Visibility and positions are set
 * as each word is read; the state and run state are gathered, the last of each winning, and
 * applied after the loop: first the state, then the run state as a "runstate_" message. An object
 * not told its visibility is made visible.
 */
#include "engine/preferences.h"

#include <charconv>
#include <optional>

#include "text/data_file_reader.h"
#include "text/string_functions.h"

namespace pellavan {

namespace {

// No blanks or '+' are allowed: "-5" gives -5, and "40000" gives nothing.
std::optional<int16_t> WholeInt16(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < -32768 || value > 32767)
        return std::nullopt;
    return static_cast<int16_t>(value);
}

// Only these keys are warned about when their value is missing; any other word passes silently.
bool IsKnownKey(const std::string& key) {
    for (const char* known : {"visible", "depth", "state", "runstate", "xpos", "ypos"}) {
        if (EqualsIgnoreCase(key, known)) return true;
    }
    return false;
}

}  // namespace

void ApplyPreferences(GameObject& target, const std::string& preferences, const DataPlace& source) {
    // Words of "key_value"; unknown keys are ignored.
    bool visibilityGiven = false;
    std::string state;
    std::string runState;
    for (const auto& word : SplitWords(preferences, " ")) {
        const auto parts = SplitWords(word, "_");
        if (parts.empty()) continue;
        const std::string& key = parts[0];
        if (!IsKnownKey(key)) continue;
        if (parts.size() < 2) {
            source.Warn("'" + word + "' has no value; the word is ignored");
            continue;
        }
        // Only the second "_" part is the value.
        const std::string& value = parts[1];
        if (EqualsIgnoreCase(key, "visible")) {
            visibilityGiven = true;
            // A value other than "on" or "off" changes nothing but still counts as given, so the
            // object is not made visible at the end.
            if (EqualsIgnoreCase(value, "on")) target.SetVisible(true);
            if (EqualsIgnoreCase(value, "off")) target.SetVisible(false);
        } else if (EqualsIgnoreCase(key, "state")) {
            state = value;
        } else if (EqualsIgnoreCase(key, "runstate")) {
            runState = value;
        } else if (EqualsIgnoreCase(key, "xpos") || EqualsIgnoreCase(key, "ypos")) {
            const auto number = WholeInt16(value);
            if (!number) {
                source.Warn("'" + word + "' is not a whole number from -32768 to 32767; the word is ignored");
            } else if (EqualsIgnoreCase(key, "xpos")) {
                target.xval(*number);
            } else {
                target.yval(*number);
            }
        }
    }
    // The state to enter (or "default"), then the temporary state to run.
    target.ProcessState(state.empty() ? "default" : state);
    if (!runState.empty()) {
        std::string message = "runstate_" + runState;
        bool isValid = false;
        target.HandleMessage(message, nullptr, false, isValid);
    }
    // So a child's line without a "visible" word shows the child even when its header said
    // "visible_off".
    if (!visibilityGiven) target.SetVisible(true);
}

}  // namespace pellavan
