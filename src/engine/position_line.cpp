/*
 * Reads the number forms of a frame's position line, tried in a fixed order: a backslash form, a
 * slash form, a plain number, then a sum. A line holding both '\\' and '+' is read as the
 * backslash form. A "stable" position becomes -1, and "stable+n" becomes -n.
 */
#include "engine/position_line.h"

#include <charconv>

#include "text/string_functions.h"

namespace pellavan {

namespace {

// Only the first space goes, so "stable +8" splits on '+' as "stable" and "8".
std::string WithoutFirstSpace(const std::string& line) {
    std::string result = line;
    const size_t space = result.find(' ');
    if (space != std::string::npos) result.erase(space, 1);
    return result;
}

bool HasStable(const std::string& text) {
    return ContainsIgnoreCase(text, "stable");
}

}  // namespace

// From the first to the last non-blank character the text must be a number that fits in 32 bits. A
// partial number such as "12x" writes 12 into value yet gives false.
bool ParseWholeNumber(const std::string& text, int32_t& value) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return false;
    const size_t last = text.find_last_not_of(" \t");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // A leading '+' is skipped, as from_chars would reject it.
    if (*begin == '+') ++begin;
    auto [stop, ec] = std::from_chars(begin, end, value);
    return ec == std::errc() && stop == end;
}

PositionLine ParsePositionLine(const std::string& line, bool horizontal, int32_t& position,
                               int32_t& frameSetSize) {
    // "position\size"; a "stable" here has no meaning.
    if (line.find('\\') != std::string::npos) {
        // "40\300" gives position 40 and size 300.
        const auto parts = SplitWords(WithoutFirstSpace(line), "\\");
        if (parts.size() < 2 || HasStable(parts[0])) return PositionLine::Invalid;
        return ParseWholeNumber(parts[0], position) && ParseWholeNumber(parts[1], frameSetSize)
                   ? PositionLine::Ok
                   : PositionLine::Invalid;
    }
    // "position/size", the position perhaps "stable".
    if (line.find('/') != std::string::npos) {
        const auto parts = SplitWords(WithoutFirstSpace(line), "/");
        // The size is read before the position: "stable/300" gives -1 and 300.
        if (parts.size() < 2 || !ParseWholeNumber(parts[1], frameSetSize)) return PositionLine::Invalid;
        if (HasStable(parts[0])) {
            position = -1;
            return PositionLine::Ok;
        }
        return ParseWholeNumber(parts[0], position) ? PositionLine::Ok : PositionLine::Invalid;
    }
    // A plain position.
    if (line.find('+') == std::string::npos) {
        if (HasStable(line)) {
            position = -1;
            return PositionLine::Ok;
        }
        return ParseWholeNumber(line, position) ? PositionLine::Ok : PositionLine::Invalid;
    }
    // "a+b" is a sum; "stable+n" an offset from the object, written as -n.
    const auto parts = SplitWords(WithoutFirstSpace(line), "+");
    int32_t second = 0;
    if (parts.size() < 2 || !ParseWholeNumber(parts[1], second)) return PositionLine::Invalid;
    if (!HasStable(parts[0])) {
        int32_t first = 0;
        if (!ParseWholeNumber(parts[0], first)) return PositionLine::Invalid;
        // "100+20" gives 120.
        position = first + second;
        return PositionLine::Ok;
    }
    // On a vertical line "stable+0" sets the position to 0; on a horizontal one the position is
    // left untouched. "stable+8" gives -8.
    if (horizontal && second == 0) return PositionLine::StableZero;
    position = -second;
    return PositionLine::Ok;
}

}  // namespace pellavan
