#pragma once
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace pellavan {

// One line of a test script (or of a recorded session).
struct ScriptCommand {
    enum class Kind { Wait, Move, Click, Key, Close, Send, Dump, Shot, Ui, UiClick };
    Kind kind = Kind::Dump;
    int line = 0;
    int64_t ms = 0;
    int x = 0, y = 0;
    int key = 0;          // 27 for esc, else the character
    std::string text;     // send: the message; shot: the file; ui/uiclick: the form
    std::string control;  // ui: the control or action
    std::string arg;      // ui: the optional argument
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// The waits of one script move the clock at most this far: half its range, so that adding any timer's
// interval to the time never overflows.
constexpr int64_t kLatestScriptTimeMs = INT64_MAX / 2;

// Reads a whole script; blank lines and lines starting with '#' are skipped. On the first bad line
// returns nothing and fills `error` with its number and what is wrong.
std::optional<std::vector<ScriptCommand>> ParseScript(std::istream& in, ScriptError& error);

}  // namespace pellavan
