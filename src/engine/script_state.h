#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/command.h"
#include "engine/variable.h"
#include "text/reading_places.h"

namespace pellavan {

class LogSink;

// One collected line of a script file. Lines of the script file itself may carry their line number as key;
// lines brought in by "subscript" carry none.
struct ScriptLine {
    std::string key;
    std::string text;
    // Where the line was read (the script file, or the file a subscript line brought in), for reports.
    FilePlace place = {};
    friend bool operator==(const ScriptLine& a, const ScriptLine& b) {
        return a.key == b.key && a.text == b.text;
    }
};

// A named script: the collected lines and the command tree parsed from them. Only the first statement of
// the lines is parsed (normally one "begin" block); what follows it is ignored.
class ScriptState {
  public:
    explicit ScriptState(std::string name = "") : Name(std::move(name)) {}

    // Runs the tree; statements go to `object`. The tree is kept alive for the run, so a statement that
    // drops or reparses this script cannot pull it away underneath.
    void Execute(const ScriptVariables& variables, ScriptTarget& object) const;
    // Parses the tree from line 1. Script errors (a block without its closing line, an if block without
    // branches, a condition not of the form "action <word> <pattern>") leave a usable tree and, for a named
    // script parsed with a log, one warning there.
    void Parse(const std::vector<ScriptLine>& script, LogSink* log = nullptr);
    // Appends the tree as script lines.
    void PrintScript(std::vector<std::string>& script) const;

    const std::vector<ScriptLine>& Lines() const { return lines_; }
    const Command& Root() const { return *root_; }

    std::string Name;

  private:
    std::vector<ScriptLine> lines_;
    std::shared_ptr<const Command> root_ = std::make_shared<const Command>();
};

}  // namespace pellavan
