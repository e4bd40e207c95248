/*
 * Both sources clear the line first and return false at the end, so a caller past it gets an empty
 * line.
 */
#include "text/line_source.h"

namespace pellavan {

bool StreamLineSource::Next(std::string& line) {
    line.clear();
    if (!stream_ || stream_->AtEndOfStream()) return false;
    line = stream_->ReadLine();
    return true;
}

bool TextLineSource::Next(std::string& line) {
    line.clear();
    if (pos_ >= text_.size()) return false;
    line = NextLineOf(text_, pos_);
    return true;
}

}  // namespace pellavan
