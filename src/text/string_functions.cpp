/*
 * Holds the game's text helpers. The searches match ignoring case. Remove and replace are built
 * from splitLeft and splitRight, so they act on the first match only. The number readers form one
 * chain: LeadingNumber takes a plain decimal prefix, NearestEven rounds it, and ToInt16 saturates
 * it, so every conversion shares one rounding and one range rule.
 */
#include "text/string_functions.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace pellavan {

bool SF_isNothing(const std::string& text) {
    return text.empty();
}

// Returns the 1-based position of the last match ignoring case, or 0 when find is empty or absent;
// text equal to find gives 1. Example: "aXbx" with "x" matches at offset 3 and returns 4.
int SF_InstrRev(const std::string& text, const std::string& find) {
    if (find.empty()) return 0;
    const size_t last = FindLastIgnoreCase(text, find);
    if (last == std::string::npos) return 0;
    if (EqualsIgnoreCase(text, find)) return 1;
    return static_cast<int>(last) + 1;
}

// Returns the text before the first match, or the whole text when there is no match.
std::string SF_splitLeft(const std::string& text, const std::string& find) {
    if (find.empty()) return text;
    const size_t at = FindIgnoreCase(text, find);
    return at == std::string::npos ? text : text.substr(0, at);
}

// Returns the text after the first match; with no match the whole text comes back, not an empty
// string.
std::string SF_splitRight(const std::string& text, const std::string& find) {
    if (find.empty()) return text;
    const size_t at = FindIgnoreCase(text, find);
    return at == std::string::npos ? text : text.substr(at + find.size());
}

// Only the first match goes: "ToolBoxTool" minus "tool" leaves "BoxTool".
std::string SF_remove(const std::string& text, const std::string& find) {
    if (find.empty() || !ContainsIgnoreCase(text, find)) return text;
    return SF_splitLeft(text, find) + SF_splitRight(text, find);
}

std::string SF_replace(const std::string& text, const std::string& find, const std::string& replacement) {
    // A replacement equal to find, ignoring case, returns the text unchanged, even where the match
    // differs from it in case.
    if (find.empty() || EqualsIgnoreCase(replacement, find) || !ContainsIgnoreCase(text, find)) return text;
    return SF_splitLeft(text, find) + replacement + SF_splitRight(text, find);
}

std::vector<std::string> SplitWords(const std::string& text, const std::string& delimiter) {
    std::vector<std::string> words;
    // An empty delimiter cannot split, so any non-empty text comes back as a single word.
    if (delimiter.empty()) {
        if (!text.empty()) words.push_back(text);
        return words;
    }
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(delimiter, start);
        // For the last word `at` is npos, so substr takes the rest of the text. Adjacent
        // delimiters make empty words, which are dropped: "a,,b" split at "," gives "a" and "b".
        const std::string word = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
        if (!word.empty()) words.push_back(word);
        if (at == std::string::npos) break;
        start = at + delimiter.size();
    }
    return words;
}

std::string GetBaseToolName(const std::string& name) {
    // Strips the first "tool" and then the first "cursor", ignoring case: "PenToolCursor" gives
    // "Pen".
    return SF_remove(SF_remove(name, "tool"), "cursor");
}

std::string ToWmaFileName(const std::string& path) {
    // Only the first ".wav" in the path, in any case, becomes ".wma".
    return SF_replace(path, ".wav", ".wma");
}

// Examples: "  -3.7kg" gives -3.7, "1e5" gives 1 because the exponent is not scanned, ".5" gives
// 0.5, and a lone "-" or "." gives 0.
double LeadingNumber(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    // Only a plain decimal prefix counts: sign, digits, one point, digits.
    size_t end = i;
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
    bool digits = false;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end, digits = true;
    if (end < text.size() && text[end] == '.') {
        ++end;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end, digits = true;
    }
    if (!digits) return 0;
    // strtod sees only the scanned prefix, so it cannot read anything the rule above does not
    // allow.
    return std::strtod(text.substr(i, end - i).c_str(), nullptr);
}

long long NearestEven(double value) {
    if (!std::isfinite(value)) return 0;
    // Clamping to plus or minus 9e18 keeps the value inside long long's range before the
    // conversion.
    const double clamped = std::fmax(std::fmin(value, 9.0e18), -9.0e18);
    return static_cast<long long>(std::nearbyint(clamped));  // default rounding mode: halves to even
}

int16_t SaturateInt16(long long value) {
    if (value > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
    if (value < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
    return static_cast<int16_t>(value);
}

int16_t ToInt16(const std::string& text) {
    return SaturateInt16(NearestEven(LeadingNumber(text)));
}

bool TextToBool(const std::string& text) {
    // Only the first blank-separated word counts. It is true when it is "true" in any case or
    // starts with a nonzero number: "-1" and "2" are true, "0" and "yes" are false.
    const std::string word = SF_splitLeft(text, " ");
    return EqualsIgnoreCase(word, "true") || (LeadingNumber(word) != 0);
}

const char* BoolToText(bool value) {
    return value ? "True" : "False";
}

}  // namespace pellavan
