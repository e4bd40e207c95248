#pragma once
#include <string>
#include <string_view>

namespace pellavan {

// Single-byte, ASCII case folding: names, keywords and paths of the game compare this way everywhere.
char FoldCase(char c);
std::string ToLower(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// Zero-based position of the first / last occurrence of `find` at or after / before `from`, or npos.
size_t FindIgnoreCase(std::string_view text, std::string_view find, size_t from = 0);
size_t FindLastIgnoreCase(std::string_view text, std::string_view find);
bool ContainsIgnoreCase(std::string_view text, std::string_view find);

}  // namespace pellavan
