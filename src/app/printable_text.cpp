/*
 * Escapes a text byte by byte for use in messages. Only the first `longest` bytes are shown,
 * followed by "..." when any were dropped.
 */
#include "app/printable_text.h"

namespace pellavan {

std::string PrintableText(std::string_view text, size_t longest) {
    static const char kHex[] = "0123456789abcdef";
    std::string shown;
    for (const char c : text.substr(0, longest)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\\') {
            shown += "\\\\";
        } else if (byte >= 0x20 && byte < 0x7F) {
            shown += c;
        } else {
            // High nibble, then low nibble, in lower-case hex: a tab (0x09) becomes \x09.
            shown += {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
        }
    }
    if (text.size() > longest) shown += "...";
    return shown;
}

}  // namespace pellavan
