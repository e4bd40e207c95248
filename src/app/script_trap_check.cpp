#include "app/script_trap_check.h"

#include <string>

#include "app/check_report.h"
#include "engine/script_state.h"
#include "text/string_functions.h"

namespace pellavan {

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    for (const auto& word : SplitWords(line, " ")) {
        if (!word.empty()) words.push_back(word);
    }
    return words;
}

// The first word of the line that holds `keyword` (the parser finds keywords anywhere, even inside words).
std::string WordHolding(const std::vector<std::string>& words, const char* keyword) {
    for (const auto& word : words) {
        if (ContainsIgnoreCase(word, keyword)) return word;
    }
    return "";
}

std::string ReadAs(const std::vector<std::string>& words, const char* keyword, const std::string& effect) {
    const std::string word = WordHolding(words, keyword);
    const bool isKeyword = EqualsIgnoreCase(word, "end") || EqualsIgnoreCase(word, "endif") ||
                           EqualsIgnoreCase(word, "else") || EqualsIgnoreCase(word, "elseif");
    const std::string why = isKeyword ? "the keyword '" + word + "' is not the line's first word"
                                      : "the word '" + word + "' holds the keyword '" + keyword +
                                            "', and keywords are found inside words";
    return "this line " + effect + ": " + why + "; rename it or write the keyword first";
}

// Follows the blocks of a script as the parser reads them, so a line is judged by the block it is in: a
// "sendoff" closes a begin block but is a plain word in an if branch.
class TrapFinder {
  public:
    // What is wrong with the next line, or nothing.
    std::string Next(const std::string& line) {
        const auto words = Words(line);
        if (words.empty()) return "";
        const std::string first = ToLower(words[0]);
        if (!blocks_.empty() && blocks_.back() == Block::Begin && ContainsIgnoreCase(line, "end")) {
            blocks_.pop_back();
            if (first == "end" || first == "endif") return "";
            return ReadAs(words, "end", "closes its begin block instead of running");
        }
        if (!blocks_.empty() && blocks_.back() == Block::If && EndsBranch(line))
            return BranchLine(words, first, line);
        return Statement(words, first, line);
    }

  private:
    enum class Block { Begin, If };

    static bool EndsBranch(const std::string& line) {
        return ContainsIgnoreCase(line, "endif") || ContainsIgnoreCase(line, "else");
    }

    // A line that ends an if branch: it opens the next branch or, holding "end", closes the block.
    std::string BranchLine(const std::vector<std::string>& words, const std::string& first,
                           const std::string& line) {
        if (ContainsIgnoreCase(line, "end")) {
            blocks_.pop_back();
            if (first == "endif" || first == "end") return "";
            return ReadAs(words, "end", "closes its if block");
        }
        const char* read = ContainsIgnoreCase(line, "elseif") ? "elseif" : "else";
        if (first != read)
            return ReadAs(words, read, std::string("is read as '") + read + "', which ends the branch");
        if (first == "else" && words.size() > 1) {
            const std::string what = ToLower(words[1]).rfind("if", 0) == 0
                                         ? "'else " + words[1] + "' is read as 'else'"
                                         : "'else' takes no condition";
            return what + ": the branch runs on every action, whatever follows; write 'elseif'";
        }
        return "";
    }

    // A line that does not end the block it is in: a statement, or the first line of a block.
    std::string Statement(const std::vector<std::string>& words, const std::string& first,
                          const std::string& line) {
        if (first == "begin") {
            if (ContainsIgnoreCase(line, "end"))
                return ReadAs(words, "end", "opens a begin block and closes it at once");
            blocks_.push_back(Block::Begin);
            return "";
        }
        if (first != "if") return "";
        if (words[0] != "if")
            return "'" + words[0] +
                   "' opens no if block (only 'if' in lower case does); the line is a statement";
        if (ContainsIgnoreCase(line, "end"))
            return ReadAs(words, "end", "opens an if block and closes it at once");
        blocks_.push_back(Block::If);
        if (ContainsIgnoreCase(line, "else"))
            return ReadAs(words, "else", "opens a branch read as 'else', which runs on every action");
        return "";
    }

    std::vector<Block> blocks_;
};

}  // namespace

void CheckScriptTraps(const std::vector<ScriptLine>& lines, CheckReport& report) {
    TrapFinder finder;
    for (const ScriptLine& line : lines) {
        const std::string trap = finder.Next(line.text);
        if (!trap.empty()) report.Add(line.place.file, line.place.line, false, trap);
    }
}

}  // namespace pellavan
