#pragma once
#include <string>
#include <string_view>

namespace pellavan {

// A text fit to echo in a message: printable ASCII stays, every other byte (and the backslash) is written
// as \xNN or \\, and a long text is cut after `longest` bytes with "...".
std::string PrintableText(std::string_view text, size_t longest = 60);

}  // namespace pellavan
