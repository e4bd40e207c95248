#include "engine/command.h"

#include "engine/script_condition.h"
#include "engine/script_state.h"
#include "platform/text_compare.h"
#include "text/string_functions.h"

namespace pellavan {

namespace {

const char* const kBegin = "begin";
const char* const kIf = "if";
const char* const kBoolIf = "boolif1";
const char* const kBoolElseIf = "boolelseif1";
const char* const kBoolElse = "boolelse1";
const char* const kAction = "action";

// Line `n` counted from 1; null past the end, which closes whatever is still open.
const std::string* LineAt(const std::vector<ScriptLine>& lines, size_t n) {
    return n >= 1 && n <= lines.size() ? &lines[n - 1].text : nullptr;
}

bool IsBranchType(const std::string& type) {
    return type == kBoolIf || type == kBoolElseIf || type == kBoolElse;
}

// "elseif" is tested first because it contains "else".
std::string BranchTypeOf(const std::string& line) {
    if (ContainsIgnoreCase(line, "elseif")) return kBoolElseIf;
    if (ContainsIgnoreCase(line, "else")) return kBoolElse;
    return kBoolIf;
}

// The branch line without its keyword; the space after the keyword stays, so printing just prefixes it.
std::string BranchText(const std::string& line) {
    if (ContainsIgnoreCase(line, "elseif")) return SF_remove(line, "elseif");
    if (ContainsIgnoreCase(line, "else")) return SF_remove(line, "else");
    return SF_remove(line, "if");
}

// The keywords match anywhere in the line, so a statement such as "runstate elsewhere" ends a branch too.
bool ClosesBranch(const std::string& line) {
    return ContainsIgnoreCase(line, "endif") || ContainsIgnoreCase(line, "elseif") ||
           ContainsIgnoreCase(line, "else");
}

bool ClosesBlock(const std::string& line) {
    return ContainsIgnoreCase(line, "end");
}

}  // namespace

void Command::Parse(const std::vector<ScriptLine>& lines, size_t& n, std::vector<std::string>& markerStack) {
    type_.clear();
    text_.clear();
    children_.clear();
    const std::string* line = LineAt(lines, n);
    line_ = line ? n : 0;

    if (!markerStack.empty() && IsBranchType(markerStack.back())) {
        type_ = markerStack.back();
        markerStack.pop_back();
        if (line) text_ = BranchText(*line);
        for (;;) {
            ++n;
            const std::string* next = LineAt(lines, n);
            if (!next || ClosesBranch(*next)) return;
            children_.emplace_back().Parse(lines, n, markerStack);
        }
    }
    if (!line) return;

    const auto words = SplitWords(*line, " ");
    const std::string first = words.empty() ? std::string() : words.front();
    const bool opensBegin = EqualsIgnoreCase(first, kBegin);
    if (!opensBegin && first != kIf) {  // "If" with a capital is a statement
        type_ = kAction;
        text_ = *line;
        return;
    }
    if (markerStack.size() >= kMaxScriptNesting) {
        n = lines.size() + 1;
        return;
    }

    if (opensBegin) {
        type_ = kBegin;
        markerStack.push_back(kBegin);
        // Each line is tested before it is parsed, the "begin" line first, so "runstate sendoff" ends the
        // block rather than running.
        if (!ClosesBlock(*line)) {
            for (;;) {
                ++n;
                const std::string* next = LineAt(lines, n);
                if (!next || ClosesBlock(*next)) break;
                children_.emplace_back().Parse(lines, n, markerStack);
            }
        }
        markerStack.pop_back();
        return;
    }

    // The first branch starts on the "if" line itself; each branch leaves `n` on the line that ended it,
    // which either opens the next branch or (holding "end") closes the block.
    type_ = kIf;
    markerStack.push_back(kIf);
    for (const std::string* read = line; read && !ClosesBlock(*read); read = LineAt(lines, n)) {
        markerStack.push_back(BranchTypeOf(*read));
        children_.emplace_back().Parse(lines, n, markerStack);
    }
    markerStack.pop_back();
}

void Command::RunChildren(const ScriptVariables& variables, ScriptTarget& object) const {
    for (const Command& child : children_) child.Execute(variables, object);
}

std::string Command::Execute(const ScriptVariables& variables, ScriptTarget& object) const {
    if (type_ == kBegin) {
        RunChildren(variables, object);
        return "";
    }
    if (type_ == kIf) {
        for (const Command& branch : children_) {
            if (branch.Execute(variables, object) == "true") break;
        }
        return "true";
    }
    if (type_ == kBoolIf || type_ == kBoolElseIf) {
        if (!ConditionHolds(text_, variables)) return "false";
        RunChildren(variables, object);
        return "true";
    }
    if (type_ == kBoolElse) {
        RunChildren(variables, object);
        return "true";
    }
    if (type_ == kAction) {
        bool isValid = false;
        object.Interpret(text_, false, isValid);
    }
    return "";
}

void Command::PrintCommand(std::vector<std::string>& script) const {
    auto printChildren = [&] {
        for (const Command& child : children_) child.PrintCommand(script);
    };
    if (type_ == kBegin) {
        script.push_back("begin");
        printChildren();
        script.push_back("end");
    } else if (type_ == kIf) {
        printChildren();
        script.push_back("endif");
    } else if (type_ == kBoolIf) {
        script.push_back("if" + text_);
        printChildren();
    } else if (type_ == kBoolElseIf) {
        script.push_back("elseif" + text_);
        printChildren();
    } else if (type_ == kBoolElse) {
        script.push_back("else" + text_);
        printChildren();
    } else if (type_ == kAction) {
        script.push_back(text_);
    }
}

}  // namespace pellavan
