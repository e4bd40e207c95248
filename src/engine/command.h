#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/variable.h"

namespace pellavan {

struct ScriptLine;  // engine/script_state.h

// What carries out a script's statements: the object the script belongs to.
class ScriptTarget {
  public:
    virtual ~ScriptTarget() = default;
    virtual void Interpret(const std::string& statement, bool verifyMode, bool& isValid) = 0;
};

// One node of a parsed script. Type words: "begin", "if", the branches "boolif1", "boolelseif1",
// "boolelse1", and "action" for a statement. A node whose type is empty was never parsed (no line was
// left for it) and does nothing.
class Command {
  public:
    // Runs the node: "true"/"false" for a branch (whether it held and ran), "true" for an if block,
    // empty for everything else.
    std::string Execute(const ScriptVariables& variables, ScriptTarget& object) const;
    // Appends the node as script lines.
    void PrintCommand(std::vector<std::string>& script) const;
    // Parses the node at line `n` (counted from 1) and leaves `n` at its last line: the closing line of a
    // block, or past the end when the lines ran out first. `markerStack` holds the open blocks; a branch
    // type on top makes this node that branch.
    void Parse(const std::vector<ScriptLine>& lines, size_t& n, std::vector<std::string>& markerStack);

    const std::string& Type() const { return type_; }
    const std::string& Text() const { return text_; }
    const std::vector<Command>& Children() const { return children_; }
    // The line the node was parsed from, counted from 1 (0 for a node never parsed).
    size_t Line() const { return line_; }

  private:
    void RunChildren(const ScriptVariables& variables, ScriptTarget& object) const;

    std::string type_;
    std::string text_;
    std::vector<Command> children_;
    size_t line_ = 0;
};

// Blocks nested deeper than this stop the parse as the end of the lines would: every walk over the tree
// recurses once per level, and no script of the game comes near it.
inline constexpr size_t kMaxScriptNesting = 256;

}  // namespace pellavan
