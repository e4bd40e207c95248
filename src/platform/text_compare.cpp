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
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    }
    return true;
}

size_t FindIgnoreCase(std::string_view text, std::string_view find, size_t from) {
    if (find.size() > text.size()) return std::string_view::npos;
    for (size_t i = from; i + find.size() <= text.size(); ++i) {
        if (EqualsIgnoreCase(text.substr(i, find.size()), find)) return i;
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
