/*
 * Formats warnings and diagnostics as "pellavan: ..." lines and caps how many lines each group
 * writes. On Flush or destruction it writes one summary line for each group that had lines
 * suppressed. A listener, when set, takes warnings before any formatting or counting. Mute drops
 * both the writer and the counts, so later lines go nowhere and nothing is summarised.
 */
#include "text/log_sink.h"

#include <iostream>

namespace pellavan {

LogSink::LogSink() : LogSink([](const std::string& line) { std::cerr << line << '\n'; }) {}

LogSink::LogSink(Writer writer) : writer_(std::move(writer)) {}

LogSink::~LogSink() {
    Flush();
}

void LogSink::Mute() {
    writer_ = nullptr;
    counts_.clear();
}

std::string LogSink::Shorten(const std::string& text) {
    if (text.size() <= kMaxTextLength) return text;
    return text.substr(0, kMaxTextLength) + "...";
}

std::string LogSink::ShortenPath(const std::string& path) {
    if (path.size() <= kMaxTextLength) return path;
    const std::size_t half = kMaxTextLength / 2;
    // Long paths keep both ends, with "..." between them, so the file name at the end survives.
    return path.substr(0, half) + "..." + path.substr(path.size() - half);
}

void LogSink::Warn(const std::string& file, int line, const std::string& message) {
    if (listener_) {
        listener_(file, line, message);
        return;
    }
    const std::string name = ShortenPath(file);
    // Warnings are grouped by file, so the cap on one noisy file does not silence the others.
    if (!Admit(name, "pellavan: " + name + ": ")) return;
    const std::string where = line > 0 ? name + " line " + std::to_string(line) : name;
    Write("pellavan: " + where + ": " + Shorten(message));
}

void LogSink::Diagnostic(const std::string& message) {
    const std::string line = "pellavan: " + Shorten(message);
    if (!Admit(line, "pellavan: ")) return;
    Write(line);
}

bool LogSink::Admit(const std::string& group, const std::string& prefix) {
    // operator[] creates the count on a group's first line, and that count records the prefix for
    // the summary.
    Count& count = counts_[group];
    if (count.prefix.empty()) count.prefix = prefix;
    if (count.written >= kLinesPerSource) {
        ++count.suppressed;
        return false;
    }
    ++count.written;
    return true;
}

void LogSink::Write(const std::string& line) {
    if (writer_) writer_(line);
}

void LogSink::Flush() {
    for (auto& [group, count] : counts_) {
        if (count.suppressed > 0 && writer_)
            writer_(count.prefix + "... and " + std::to_string(count.suppressed) + " more like this");
        // The count is reset so that a later Flush reports only lines suppressed after this one.
        count.suppressed = 0;
    }
}

}  // namespace pellavan
