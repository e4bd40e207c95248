/*
 * Turns script text into ScriptCommand values one line at a time. ScriptParser::Parse numbers each
 * line, skips blank and '#' lines, strips leading blanks and hands the line to ParseLine, which
 * dispatches on the first word and either fills the command or returns an error text. Parse also
 * keeps a running total of the waits, so a script can never move the clock beyond
 * kLatestScriptTimeMs. ParseScript drives one parser over a whole stream and stops at the first
 * error. KeyWord and PadWord map codes back to the words in the tables.
 */
#include "app/script.h"

#include <charconv>
#include <sstream>

#include "app/printable_text.h"
#include "platform/input_keys.h"
#include "platform/text_compare.h"

namespace pellavan {

namespace {

struct Named {
    const char* word;
    int code;
};
// Named keys a script may press; WordOf gives the first word listed for a code, and "" for a code
// that is not listed.
constexpr Named kKeys[] = {{"esc", kKeyEscape},  {"tab", kKeyTab},     {"shift+tab", kKeyShiftTab},
                           {"space", kKeySpace}, {"enter", kKeyEnter}, {"left", kKeyLeft},
                           {"right", kKeyRight}, {"up", kKeyUp},       {"down", kKeyDown}};
// Buttons are stored as int so one lookup serves both tables; "up" and the other arrows appear in
// both, but each table is searched on its own.
constexpr Named kPadButtons[] = {{"a", int(PadButton::A)},        {"b", int(PadButton::B)},
                                 {"back", int(PadButton::Back)},  {"up", int(PadButton::Up)},
                                 {"down", int(PadButton::Down)},  {"left", int(PadButton::Left)},
                                 {"right", int(PadButton::Right)}};

// The match ignores case, so "ESC" and "Esc" both give kKeyEscape; a word that is not found gives
// nullopt.
template <size_t N>
std::optional<int> CodeOf(const Named (&table)[N], const std::string& word) {
    for (const Named& named : table)
        if (EqualsIgnoreCase(word, named.word)) return named.code;
    return std::nullopt;
}

template <size_t N>
std::string WordOf(const Named (&table)[N], int code) {
    for (const Named& named : table)
        if (named.code == code) return named.word;
    return "";
}

// Accepts only text that is wholly a base-10 integer in long long's range: "12" passes, while
// "12ms", "" and "+5" fail, because from_chars takes no leading '+' or blanks.
bool ToInteger(const std::string& text, long long& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Strips blanks, tabs and carriage returns from both ends; all-blank text gives "".
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool EndsWithIgnoreCase(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && EqualsIgnoreCase(text.substr(text.size() - end.size()), end);
}

// Parses one non-blank line; returns an error text or "" on success.
std::string ParseLine(const std::string& line, ScriptCommand& command) {
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    std::vector<std::string> rest;
    for (std::string word; words >> word;) rest.push_back(word);
    // Shared by move, click, touch and uiclick. It needs exactly two integers, each in the 16-bit
    // signed range, so the casts to int lose nothing: "move 10 20" sets x=10 and y=20, while "move
    // 10" and "move 40000 0" fail.
    auto point = [&](ScriptCommand::Kind kind) -> std::string {
        long long x = 0, y = 0;
        if (rest.size() != 2 || !ToInteger(rest[0], x) || !ToInteger(rest[1], y) || x < -32768 || x > 32767 ||
            y < -32768 || y > 32767)
            return verb + " needs two whole numbers X Y";
        command.kind = kind;
        command.x = static_cast<int>(x);
        command.y = static_cast<int>(y);
        return "";
    };
    if (verb == "wait") {
        long long ms = 0;
        // Negative waits are refused, so the clock only moves forward.
        if (rest.size() != 1 || !ToInteger(rest[0], ms) || ms < 0)
            return "wait needs a number of milliseconds";
        command.kind = ScriptCommand::Kind::Wait;
        command.ms = ms;
    } else if (verb == "move") {
        return point(ScriptCommand::Kind::Move);
    } else if (verb == "click") {
        return point(ScriptCommand::Kind::Click);
    } else if (verb == "key") {
        // The character may itself be a blank or '#', so it is taken from the raw line.
        const std::string arg = line.size() > 4 ? line.substr(4) : "";
        command.kind = ScriptCommand::Kind::Key;
        if (arg.size() == 1) {
            // A one-character argument is the character itself, read as unsigned so that bytes
            // above 127 stay positive.
            command.key = static_cast<unsigned char>(arg[0]);
        } else if (const auto code = CodeOf(kKeys, Trim(arg))) {
            command.key = *code;
        } else {
            return "key needs one character or esc, tab, shift+tab, space, enter, left, right, up, down";
        }
    } else if (verb == "pad") {
        const auto button = rest.size() == 1 ? CodeOf(kPadButtons, rest[0]) : std::nullopt;
        if (!button) return "pad needs a, b, back, up, down, left or right";
        command.kind = ScriptCommand::Kind::Pad;
        command.key = *button;
    } else if (verb == "touch") {
        return point(ScriptCommand::Kind::Touch);
    } else if (verb == "close" || verb == "dump" || verb == "reload") {
        if (!rest.empty()) return verb + " takes nothing after it";
        command.kind = verb == "close"  ? ScriptCommand::Kind::Close
                       : verb == "dump" ? ScriptCommand::Kind::Dump
                                        : ScriptCommand::Kind::Reload;
    } else if (verb == "send") {
        command.kind = ScriptCommand::Kind::Send;
        // Taken from the line after the four-letter verb, so the message keeps its inner spacing.
        command.text = Trim(line.substr(4));
        if (command.text.empty()) return "send needs a message";
    } else if (verb == "shot") {
        command.kind = ScriptCommand::Kind::Shot;
        command.text = Trim(line.substr(4));
        // Only the ending is checked, and case is ignored, so "out.PNG" passes.
        if (!EndsWithIgnoreCase(command.text, ".bmp") && !EndsWithIgnoreCase(command.text, ".png"))
            return "shot needs a file name ending in .bmp or .png";
    } else if (verb == "ui") {
        if (rest.size() < 2) return "ui needs FORM CONTROL [ARG]";
        command.kind = ScriptCommand::Kind::Ui;
        command.text = rest[0];
        command.control = rest[1];
        // ARG is the rest of the line, so a path may hold blanks.
        const size_t at = line.find(rest[1], line.find(rest[0]) + rest[0].size()) + rest[1].size();
        command.arg = Trim(line.substr(at));
    } else if (verb == "uiclick") {
        if (rest.size() != 3) return "uiclick needs FORM X Y";
        const std::string form = rest[0];
        // The form word is removed so point() sees just X Y and applies the same range checks;
        // text is set afterwards so it holds the form.
        rest.erase(rest.begin());
        const std::string error = point(ScriptCommand::Kind::UiClick);
        command.text = form;
        return error;
    } else {
        return "unknown command '" + PrintableText(verb) + "'";
    }
    return "";
}

}  // namespace

std::string KeyWord(int key) {
    return WordOf(kKeys, key);
}

std::string PadWord(int button) {
    return WordOf(kPadButtons, button);
}

ScriptParser::Result ScriptParser::Parse(std::string raw, ScriptCommand& command, ScriptError& error) {
    // The count goes up before any check, so blank, comment and bad lines all keep their numbers
    // in the file.
    ++number_;
    // Drops the '\r' of a CRLF line ending, so such files parse like ones with '\n' endings.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const std::string trimmed = Trim(raw);
    if (trimmed.empty() || trimmed[0] == '#') return Result::Skipped;
    // Only leading blanks go: "key  " presses the space bar.
    const std::string line = raw.substr(raw.find_first_not_of(" \t"));
    // Reset so that no field of an earlier command carries into this one.
    command = ScriptCommand{};
    command.line = number_;
    std::string problem = ParseLine(line, command);
    if (problem.empty() && command.kind == ScriptCommand::Kind::Wait) {
        // The limit is compared as ms > limit - clock_ rather than clock_ + ms > limit, so the sum
        // itself never overflows; with clock_ at 10, a wait of kLatestScriptTimeMs is refused.
        if (command.ms > kLatestScriptTimeMs - clock_)
            problem = "the waits add up to more than " + std::to_string(kLatestScriptTimeMs) + " ms";
        else
            clock_ += command.ms;
    }
    if (problem.empty()) return Result::Command;
    error = ScriptError{number_, problem};
    return Result::Error;
}

// Commands parsed before a bad line are discarded; a stream with no commands gives an empty
// vector, not nullopt.
std::optional<std::vector<ScriptCommand>> ParseScript(std::istream& in, ScriptError& error) {
    std::vector<ScriptCommand> commands;
    ScriptParser parser;
    for (std::string raw; std::getline(in, raw);) {
        ScriptCommand command;
        switch (parser.Parse(std::move(raw), command, error)) {
            case ScriptParser::Result::Command:
                commands.push_back(std::move(command));
                break;
            case ScriptParser::Result::Skipped:
                break;
            case ScriptParser::Result::Error:
                return std::nullopt;
        }
    }
    return commands;
}

}  // namespace pellavan
