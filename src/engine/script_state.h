#pragma once
#include <string>
#include <vector>

namespace pellavan {

// One collected line of a script file. Lines of the script file itself may carry their line number as key;
// lines brought in by "subscript" carry none.
struct ScriptLine {
    std::string key;
    std::string text;
    friend bool operator==(const ScriptLine&, const ScriptLine&) = default;
};

// A named script. Parse keeps the collected lines; the command tree is built from them.
class ScriptState {
public:
    explicit ScriptState(std::string name = "") : Name(std::move(name)) {}

    void Parse(const std::vector<ScriptLine>& script) { lines_ = script; }
    const std::vector<ScriptLine>& Lines() const { return lines_; }

    std::string Name;

private:
    std::vector<ScriptLine> lines_;
};

}  // namespace pellavan
