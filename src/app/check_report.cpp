/*
 * Collects checker findings and prints them as text lines or as one JSON object per line. Add cuts
 * the game folder out of both the finding's file and any copy of that path inside its text, so
 * stored findings hold relative names. ErrorsBelow picks errors by folder, and Print walks
 * findings_ in set order.
 */
#include "app/check_report.h"

#include <algorithm>
#include <cstdio>

#include "platform/file_system.h"

namespace pellavan {

namespace {

// A JSON string of single-byte text: quotes, backslashes and control characters escaped, and every byte
// above 127 taken as the Latin-1 character of that code.
std::string JsonString(const std::string& text) {
    std::string json = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20 || byte >= 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            json += escaped;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

}  // namespace

std::string CheckReport::Relative(const std::string& file) const {
    // Files outside the game folder are returned unchanged.
    if (file.rfind(gamePath_, 0) != 0) return file;
    // The disk's own case where the file exists, so an editor finds it.
    const std::string disk = files_.ToDiskPath(file);
    // If the disk path no longer starts with the game folder, the given path is cut instead. With
    // game path "G" and file "G\Info\a.txt", the next two steps give "Info/a.txt".
    std::string relative = (disk.rfind(gamePath_, 0) == 0 ? disk : file).substr(gamePath_.size());
    std::replace(relative.begin(), relative.end(), '\\', '/');
    // A path made only of slashes becomes empty, because erase up to npos clears it.
    relative.erase(0, relative.find_first_not_of('/'));
    return relative;
}

void CheckReport::Add(const std::string& file, int line, bool error, const std::string& text) {
    // Paths inside the text are shown relative to the game folder too.
    std::string shown = text;
    // Every occurrence is removed, not only the first. An empty game path is skipped, since an
    // empty string is found at every position and the loop would never end.
    for (size_t at; !gamePath_.empty() && (at = shown.find(gamePath_)) != std::string::npos;)
        shown.erase(at, gamePath_.size());
    // Negative line numbers are stored as 0, which Line and Print treat as having no line.
    findings_.insert({Relative(file), std::max(line, 0), error, shown});
    // Once set, the flag stays set for the report's lifetime.
    errors_ = errors_ || error;
}

std::string CheckReport::Line(const Finding& f) {
    // For example "Info/a.txt:3: error: text", or "Info/a.txt: warning: text" when the line is 0.
    return f.file + (f.line > 0 ? ":" + std::to_string(f.line) : "") + ": " +
           (f.error ? "error" : "warning") + ": " + f.text;
}

std::vector<std::string> CheckReport::ErrorsBelow(const std::set<std::string>& folders) const {
    std::vector<std::string> errors;
    for (const Finding& f : findings_) {
        if (!f.error) continue;
        for (const auto& folder : folders) {
            std::string relative = Relative(folder);
            // The trailing slash keeps folder "Info/a" from matching "Info/ab/x.txt". The game
            // folder itself becomes "" and matches every file.
            if (!relative.empty() && relative.back() != '/') relative += '/';
            if (f.file.rfind(relative, 0) != 0) continue;
            errors.push_back(Line(f));
            // Stops at the first matching folder, so an error is listed once even when several
            // folders contain it.
            break;
        }
    }
    return errors;
}

void CheckReport::Print(std::ostream& out, CheckFormat format) const {
    for (const Finding& f : findings_) {
        if (format == CheckFormat::Json) {
            out << "{\"file\":" << JsonString(f.file)
                << ",\"line\":" << (f.line > 0 ? std::to_string(f.line) : std::string("null"))
                << ",\"severity\":\"" << (f.error ? "error" : "warning")
                << "\",\"text\":" << JsonString(f.text) << "}\n";
            continue;
        }
        out << Line(f) << '\n';
    }
}

}  // namespace pellavan
