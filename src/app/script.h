#pragma once
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace pellavan {

// One line of a test script (or of a recorded session).
struct ScriptCommand {
    enum class Kind { Wait, Move, Click, Key, Close, Send, Dump, Shot, Ui, UiClick, Reload, Pad, Touch };
    Kind kind = Kind::Dump;
    int line = 0;
    int64_t ms = 0;
    int x = 0, y = 0;
    int key = 0;          // key: 27 for esc, a named key's code, else the character; pad: the button
    std::string text;     // send: the message; shot: the file; ui/uiclick: the form
    std::string control;  // ui: the control or action
    std::string arg;      // ui: the optional argument
};

// The word a script names a key by (`key tab`), "" for a plain character; and the same for a pad's button.
std::string KeyWord(int key);
std::string PadWord(int button);

struct ScriptError {
    int line = 0;
    std::string message;
};

// The waits of one script move the clock at most this far: half its range, so that adding any timer's
// interval to the time never overflows.
constexpr int64_t kLatestScriptTimeMs = INT64_MAX / 2;

// Reads a script one line at a time, so each command can run before the next line exists. It keeps what
// a line depends on: its number and where the waits so far have moved the clock.
class ScriptParser {
  public:
    enum class Result { Command, Skipped, Error };
    // Parses the next line: a command, a skipped line (blank or starting with '#'), or an error naming
    // the line and what is wrong.
    Result Parse(std::string raw, ScriptCommand& command, ScriptError& error);

  private:
    int number_ = 0;
    int64_t clock_ = 0;
};

// Reads a whole script. On the first bad line returns nothing and fills `error` with its number and what
// is wrong.
std::optional<std::vector<ScriptCommand>> ParseScript(std::istream& in, ScriptError& error);

}  // namespace pellavan
