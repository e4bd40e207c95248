/*
 * Unit tests for the script language: ScriptState::Parse builds a Command tree from numbered
 * lines, Execute walks it with ScriptVariables made from an action and hands each plain statement
 * to a ScriptTarget, and PrintScript renders the tree back as lines. Parsed numbers lines from 1
 * and can name the script and pass a log; RunScript records what a run carries out and checks it
 * arrived outside verify mode with a cleared flag; CheckCases compares both a run and the
 * printout. Keywords are found as substrings, so several cases pin down how words holding "end" or
 * "else" reshape the tree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/command.h"
#include "engine/script_condition.h"
#include "engine/script_state.h"
#include "text/log_sink.h"

namespace pellavan {
namespace {

using Texts = std::vector<std::string>;

// Records every statement and how it arrived.
class RecordingTarget : public ScriptTarget {
  public:
    // Keeps track of verifyMode and the incoming flag across all statements, so one bad call is
    // enough to fail RunScript's checks.
    void Interpret(const std::string& statement, bool verifyMode, bool& isValid) override {
        statements.push_back(statement);
        sawVerifyMode = sawVerifyMode || verifyMode;
        sawValidFlag = sawValidFlag || isValid;
        isValid = true;  // the next statement must still arrive with a fresh flag
    }
    Texts statements;
    bool sawVerifyMode = false;
    bool sawValidFlag = false;
};

ScriptState Parsed(const Texts& texts, const std::string& name = "", LogSink* log = nullptr) {
    std::vector<ScriptLine> lines;
    for (size_t i = 0; i < texts.size(); ++i) lines.push_back(ScriptLine{std::to_string(i + 1), texts[i]});
    // The name is what a warning shows; the unnamed default produces no warning, as the last test
    // checks.
    ScriptState script(name);
    script.Parse(lines, log);
    return script;
}

Texts RunScript(const ScriptState& script, const std::string& action) {
    RecordingTarget target;
    // Execute runs on a const script, so one parsed script can be run for many actions.
    script.Execute(ActionVariables(action), target);
    EXPECT_FALSE(target.sawVerifyMode);
    EXPECT_FALSE(target.sawValidFlag);
    return target.statements;
}

Texts Printed(const ScriptState& script) {
    Texts printed;
    script.PrintScript(printed);
    return printed;
}

struct ScriptCase {
    const char* what;
    Texts lines;
    std::string action;
    Texts statements;  // what a run with `action` carries out
    Texts printed;
};

void CheckCases(const std::vector<ScriptCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScriptState script = Parsed(c.lines);
        EXPECT_EQ(RunScript(script, c.action), c.statements);
        EXPECT_EQ(Printed(script), c.printed);
    }
}

// Printouts show the parsed tree rather than the input: lines after an early "end" are lost, and a
// statement holding "else" prints as a split line with that word moved to the front.
TEST(ScriptParse, KeywordsCountAnywhereInTheLine) {
    CheckCases({
        {"\"sendoff\" holds \"end\" and closes the block",
         {"begin", "runstate sendoff", "end"},
         "x",
         {},
         {"begin", "end"}},
        {"a later statement holding \"end\" closes the block early",
         {"begin", "runstate a", "change legend", "runstate b", "end"},
         "x",
         {"runstate a"},
         {"begin", "runstate a", "end"}},
        {"inside a branch only endif/elseif/else close, so \"sendoff\" runs",
         {"if action = x", "runstate sendoff", "endif"},
         "x",
         {"runstate sendoff"},
         {"if action = x", "runstate sendoff", "endif"}},
        {"a statement holding \"else\" opens an else branch (no branch held)",
         {"begin", "if action = x", "runstate elsewhere", "runstate a", "endif", "end"},
         "y",
         {"runstate a"},
         {"begin", "if action = x", "elserunstate where", "runstate a", "endif", "end"}},
        {"a statement holding \"else\" opens an else branch (first branch held)",
         {"begin", "if action = x", "runstate elsewhere", "runstate a", "endif", "end"},
         "x",
         {},
         {"begin", "if action = x", "elserunstate where", "runstate a", "endif", "end"}},
        {"\"If\" with a capital is a statement, and only the first statement is parsed",
         {"If action = x", "runstate a", "endif"},
         "x",
         {"If action = x"},
         {"If action = x"}},
        {"\"begin\" ignores case",
         {"BEGIN", "runstate a", "End"},
         "x",
         {"runstate a"},
         {"begin", "runstate a", "end"}},
        {"a lone statement is the whole script",
         {"runstate a", "runstate b"},
         "x",
         {"runstate a"},
         {"runstate a"}},
    });
}

// Branches are tried in order and only the first that holds runs; the empty action fails a, b* and
// *b, takes else, and is the one action the lone "*" accepts, so only it reaches "five".
TEST(ScriptExecute, FirstHoldingBranchRunsElseWhenNoneHeld) {
    const ScriptState script = Parsed({
        "begin",
        "if action = a",
        "runstate one",
        "elseif action = b*",
        "runstate two",
        "elseif action = *b",
        "runstate three",
        "else",
        "runstate four",
        "endif",
        "if action = *",
        "runstate five",
        "endif",
        "runstate after",
        "end",
    });
    const struct {
        std::string action;
        Texts statements;
    } cases[] = {
        {"a", {"runstate one", "runstate after"}},
        {"A", {"runstate one", "runstate after"}},
        {"b", {"runstate two", "runstate after"}},  // both later patterns hold; only the first runs
        {"xb", {"runstate three", "runstate after"}},
        {"z", {"runstate four", "runstate after"}},
        {"", {"runstate four", "runstate five", "runstate after"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("action \"" + c.action + "\"");
        EXPECT_EQ(RunScript(script, c.action), c.statements);
    }
}

TEST(ScriptExecute, ResultsAndStatementText) {
    // The statement keeps its leading and doubled spaces, and the elseif branch has no statements.
    const ScriptState script = Parsed({"if action = x", "  mtp  toobj_doctor", "elseif action = y", "endif"});
    const Command& root = script.Root();
    ASSERT_EQ(root.Type(), "if");
    ASSERT_EQ(root.Children().size(), 2u);
    RecordingTarget target;
    // Results are strings: "true" or "false" for a branch's condition, "" for a statement or a
    // begin block.
    const ScriptVariables x = ActionVariables("x");
    const ScriptVariables other = ActionVariables("other");

    EXPECT_EQ(root.Execute(other, target), "true");  // an if block reports true even when nothing held
    EXPECT_EQ(root.Children()[0].Execute(other, target), "false");
    EXPECT_EQ(root.Children()[1].Execute(ActionVariables("y"), target), "true");
    EXPECT_TRUE(target.statements.empty());

    // Once its condition holds, a branch runs its statements itself and reports "true"; running
    // the statement directly sends it again, hence the two copies.
    EXPECT_EQ(root.Children()[0].Execute(x, target), "true");
    EXPECT_EQ(root.Children()[0].Children()[0].Execute(x, target), "");
    EXPECT_EQ(target.statements, (Texts{"  mtp  toobj_doctor", "  mtp  toobj_doctor"}));
    EXPECT_FALSE(target.sawVerifyMode);
    EXPECT_FALSE(target.sawValidFlag);

    EXPECT_EQ(Parsed({"begin", "runstate a", "end"}).Root().Execute(x, target), "");
}

// As the rows show, a leading star means the rest must end the value and a trailing star means it
// must begin it, an inner star is removed, and case is ignored.
TEST(ScriptCondition, Patterns) {
    const struct {
        std::string value;
        std::string pattern;
        bool holds;
    } cases[] = {
        {"headscalpelmouseclick", "*scalpelmouseclick", true},
        {"headscalpelmouseclick", "head*", true},
        {"headscalpelmouseclick", "headscalpelmouseclick", true},
        {"headscalpelmouseclick", "HeadScalpelMouseClick", true},
        {"headscalpelmouseclick", "*HEAD", false},
        {"headscalpelmouseclick", "*head", false},
        {"headscalpelmouseclick", "scalpel*", false},
        {"headscalpelmouseclick", "headscalpel", false},
        {"headscalpelmouseclick", "head*mouseclick", false},  // an inner star is dropped: "headmouseclick"
        {"headmouseclickx", "head*mouseclick", true},         // ... which only has to begin the value
        {"clickclick", "*click", false},                      // the first "click" is not at the end
        {"clickclick", "click*", true},
        {"mouseovernot", "mouseover*", true},
        {"x", "*", false},  // a lone star leaves an empty P, found at the start, so only "" ends with it
        {"", "*", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PatternMatches(c.value, c.pattern), c.holds) << c.value << " / " << c.pattern;
    }
}

// The first word names the variable, case ignored; the second is skipped; the third is the pattern
// and anything after it is ignored. A missing pattern, an unknown variable or an empty
// ScriptVariables gives false.
TEST(ScriptCondition, ThirdWordIsThePatternOnTheNamedVariable) {
    const ScriptVariables variables = ActionVariables("headmouseover");
    const struct {
        std::string condition;
        bool holds;
    } cases[] = {
        {" action = headmouseover", true},
        {"action <> head*", true},  // the comparison word is not looked at
        {"ACTION   =   *mouseover  ignored", true},
        {"action = mouseover", false},
        {"action =", false},
        {"tool = headmouseover", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ConditionHolds(c.condition, variables), c.holds) << c.condition;
    EXPECT_FALSE(ConditionHolds("action = x", ScriptVariables{}));
}

// Covers an if nested in a branch, a begin block inside an elseif and a doubled space, all printed
// as written; reparsing the printout must give the same lines again.
TEST(ScriptPrint, NestedScriptPrintsAsWrittenAndReparsesTheSame) {
    const Texts lines = {
        "begin",
        "if action = *scalpelmouseclick",
        "runstate cut",
        "if action = headscalpelmouseclick",
        "runsound ouch",
        "endif",
        "elseif  action = headmouseover",
        "begin",
        "mtp toobj_doctor_runstate_talk",
        "end",
        "else",
        "showtype_button",
        "endif",
        "change default",
        "end",
    };
    const Texts printed = Printed(Parsed(lines));
    EXPECT_EQ(printed, lines);
    EXPECT_EQ(Printed(Parsed(printed)), lines);
}

// Missing closers are supplied in the printout, and an if line holding "end" loses its branches,
// so only "endif" prints and nothing runs.
TEST(ScriptErrors, MalformedScriptsStayUsable) {
    CheckCases({
        {"no lines", {}, "x", {}, {}},
        {"begin without end", {"begin", "runstate a"}, "x", {"runstate a"}, {"begin", "runstate a", "end"}},
        {"if without endif",
         {"begin", "if action = x", "runstate a"},
         "x",
         {"runstate a"},
         {"begin", "if action = x", "runstate a", "endif", "end"}},
        {"if line holding \"end\" has no branches",
         {"if action = sendoff", "runstate a", "endif"},
         "sendoff",
         {},
         {"endif"}},
        {"condition on another variable never holds",
         {"if tool = x", "runstate a", "else", "runstate b", "endif"},
         "x",
         {"runstate b"},
         {"if tool = x", "runstate a", "else", "runstate b", "endif"}},
        {"condition without a pattern never holds",
         {"if", "runstate a", "endif"},
         "",
         {},
         {"if", "runstate a", "endif"}},
        {"blank statement", {"begin", "", "end"}, "x", {""}, {"begin", "", "end"}},
    });
}

// At depth 100 both kinds of block still run; at depth 100000 the nesting is cut, so nothing runs
// and the printout stays under 1000 lines.
TEST(ScriptErrors, DeepNestingIsCutInsteadOfOverflowing) {
    const auto nested = [](size_t depth, const std::string& open, const std::string& close) {
        Texts lines(depth, open);
        lines.push_back("runstate deep");
        lines.insert(lines.end(), depth, close);
        return lines;
    };
    EXPECT_EQ(RunScript(Parsed(nested(100, "begin", "end")), "x"), Texts{"runstate deep"});
    EXPECT_EQ(RunScript(Parsed(nested(100, "if action = x", "endif")), "x"), Texts{"runstate deep"});

    for (const auto& open : {"begin", "if action = x"}) {
        const ScriptState script = Parsed(nested(100000, open, "end"));
        EXPECT_TRUE(RunScript(script, "x").empty());
        EXPECT_LT(Printed(script).size(), 1000u);
    }
}

// A named script with faults writes one log line holding its name, however many faults there are;
// a clean script writes nothing, and an unnamed one writes nothing even when malformed.
TEST(ScriptErrors, NamedScriptWarnsInOneLine) {
    const struct {
        std::string name;
        Texts lines;
        bool warns;
    } cases[] = {
        {"walk", {"begin", "runstate a", "end"}, false},
        {"walk", {"begin", "if tool = x", "runstate a"}, true},  // two faults, still one line
        {"walk", {"if action = sendoff", "endif"}, true},
        {"", {"begin", "runstate a"}, false},
    };
    for (const auto& c : cases) {
        std::string written;
        // Collects each logged line with its own newline, which the one-line check below counts.
        LogSink log([&](const std::string& line) { written += line + "\n"; });
        Parsed(c.lines, c.name, &log);
        if (!c.warns) {
            EXPECT_EQ(written, "");
            continue;
        }
        EXPECT_NE(written.find(c.name), std::string::npos) << written;
        // The only newline is the last character, so exactly one line was written.
        EXPECT_EQ(written.find('\n'), written.size() - 1) << written;
    }
}

}  // namespace
}  // namespace pellavan
