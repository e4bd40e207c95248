#include "platform/text_compare.h"

namespace pellavan {

char FoldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string ToLower(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = FoldCase(c);
    return result;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && FoldCase(a[i]) != FoldCase(b[i])) return false;
    }
    return true;
}

size_t FindIgnoreCase(std::string_view text, std::string_view find, size_t from) {
    if (find.size() > text.size()) return std::string_view::npos;
    if (find.empty()) return from <= text.size() ? from : std::string_view::npos;
    // Message routing asks this of every message at every level: a quick scan for the first letter, and
    // only there a comparison of the whole.
    // Setting the 0x20 bit makes the two cases of a letter equal and keeps every true match (it may let
    // through a few other characters, which the full comparison turns away).
    const char first = static_cast<char>(find[0] | 0x20);
    const size_t last = text.size() - find.size();
    for (size_t i = from; i <= last; ++i) {
        if (static_cast<char>(text[i] | 0x20) != first) continue;
        size_t k = 0;
        while (k < find.size() && FoldCase(text[i + k]) == FoldCase(find[k])) ++k;
        if (k == find.size()) return i;
    }
    return std::string_view::npos;
}

size_t FindLastIgnoreCase(std::string_view text, std::string_view find) {
    if (find.size() > text.size()) return std::string_view::npos;
    for (size_t i = text.size() - find.size() + 1; i-- > 0;) {
        if (EqualsIgnoreCase(text.substr(i, find.size()), find)) return i;
    }
    return std::string_view::npos;
}

bool ContainsIgnoreCase(std::string_view text, std::string_view find) {
    return FindIgnoreCase(text, find) != std::string_view::npos;
}

}  // namespace pellavan
