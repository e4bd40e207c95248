/*
 * Parses a script's collected lines into a command tree, reports its structural problems in one
 * warning, and runs or prints the tree. Parse builds the new tree before replacing root_, and
 * Execute holds its own shared pointer, so a reparse during a run leaves the running tree intact.
 */
#include "engine/script_state.h"

#include "text/log_sink.h"

#include "platform/text_compare.h"
#include "text/string_functions.h"

namespace pellavan {

namespace {

// Flags gathered over the whole tree; each is reported once, however often it occurs.
struct ScriptProblems {
    bool unclosed = false;
    bool tooDeep = false;
    bool ifWithoutBranches = false;
    bool badCondition = false;
};

void FindProblems(const Command& command, ScriptProblems& problems) {
    const std::string& type = command.Type();
    // Only the nesting limit leaves a node unparsed inside the tree.
    if (type.empty()) problems.tooDeep = true;
    if (type == "if" && command.Children().empty()) problems.ifWithoutBranches = true;
    if (type == "boolif1" || type == "boolelseif1") {
        const auto words = SplitWords(command.Text(), " ");
        // Three or more words starting with "action" are required; the middle word is not checked.
        if (words.size() < 3 || !EqualsIgnoreCase(words[0], "action")) problems.badCondition = true;
    }
    for (const Command& child : command.Children()) FindProblems(child, problems);
}

// The warning names the script's file where it is known, else the script.
void WarnAbout(LogSink& log, const std::string& name, const FilePlace& start,
               const ScriptProblems& problems) {
    std::string text;
    auto add = [&](const char* problem) { text += (text.empty() ? "" : "; ") + std::string(problem); };
    // Only one of the two nesting messages is given, and deep nesting takes precedence.
    if (problems.tooDeep) {
        add("blocks nested too deep, the rest of the file is ignored");
    } else if (problems.unclosed) {
        add("a block has no closing line and ends at the end of the file");
    }
    if (problems.ifWithoutBranches) add("an if block has no branches");
    if (problems.badCondition) add("a condition is not of the form \"action = <pattern>\" and never holds");
    if (text.empty()) return;
    if (start.file.empty()) {
        log.Warn("script " + name, 0, text);
    } else {
        log.Warn(start.file, start.line, "script " + name + ": " + text);
    }
}

}  // namespace

void ScriptState::Parse(const std::vector<ScriptLine>& script, LogSink* log) {
    lines_ = script;
    auto root = std::make_shared<Command>();
    size_t n = 1;
    std::vector<std::string> markerStack;
    root->Parse(lines_, n, markerStack);
    root_ = root;

    // An unnamed script, a missing log or no lines give no warning, but the tree is still built
    // and stored.
    if (!log || Name.empty() || lines_.empty()) return;
    ScriptProblems problems;
    problems.unclosed = n > lines_.size();
    FindProblems(*root_, problems);
    WarnAbout(*log, Name, lines_.front().place, problems);
}

void ScriptState::Execute(const ScriptVariables& variables, ScriptTarget& object) const {
    const std::shared_ptr<const Command> root = root_;
    root->Execute(variables, object);
}

void ScriptState::PrintScript(std::vector<std::string>& script) const {
    root_->PrintCommand(script);
}

}  // namespace pellavan
