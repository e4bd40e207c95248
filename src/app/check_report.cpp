#include "app/check_report.h"

#include <algorithm>

#include "platform/file_system.h"

namespace pellavan {

std::string CheckReport::Relative(const std::string& file) const {
    if (file.rfind(gamePath_, 0) != 0) return file;
    // The disk's own case where the file exists, so an editor finds it.
    const std::string disk = files_.ToDiskPath(file);
    std::string relative = (disk.rfind(gamePath_, 0) == 0 ? disk : file).substr(gamePath_.size());
    std::replace(relative.begin(), relative.end(), '\\', '/');
    relative.erase(0, relative.find_first_not_of('/'));
    return relative;
}

void CheckReport::Add(const std::string& file, int line, bool error, const std::string& text) {
    // Paths inside the text are shown relative to the game folder too.
    std::string shown = text;
    for (size_t at; !gamePath_.empty() && (at = shown.find(gamePath_)) != std::string::npos;)
        shown.erase(at, gamePath_.size());
    findings_.insert({Relative(file), std::max(line, 0), error, shown});
    errors_ = errors_ || error;
}

void CheckReport::Print(std::ostream& out) const {
    for (const Finding& f : findings_) {
        out << f.file;
        if (f.line > 0) out << ':' << f.line;
        out << ": " << (f.error ? "error" : "warning") << ": " << f.text << '\n';
    }
}

}  // namespace pellavan
