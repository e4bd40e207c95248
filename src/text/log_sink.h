#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <string>

namespace pellavan {

// Where the game's warnings and diagnostics go. Every line passes through here, never straight to stderr,
// so a test can capture them and a fuzzer can mute them. A damaged file cannot flood the output: long texts
// are cut, and a source that keeps warning is summarised after a few lines.
class LogSink {
  public:
    using Writer = std::function<void(const std::string& line)>;

    static constexpr std::size_t kMaxTextLength = 200;
    static constexpr int kLinesPerSource = 5;

    // Writes each line to standard error.
    LogSink();
    explicit LogSink(Writer writer);
    ~LogSink();
    LogSink(const LogSink&) = delete;
    LogSink& operator=(const LogSink&) = delete;

    void SetWriter(Writer writer) { writer_ = std::move(writer); }
    // Hands every data warning, whole and uncounted, to `listener` instead of writing it: the content
    // checker collects them.
    using Listener = std::function<void(const std::string& file, int line, const std::string& message)>;
    void Listen(Listener listener) { listener_ = std::move(listener); }
    // Drops every line from now on.
    void Mute();

    // A data warning about a file: "pellavan: FILE line N: MESSAGE", or without " line N" when `line` is 0.
    // Repeats are counted per file.
    void Warn(const std::string& file, int line, const std::string& message);
    // A line about the run itself (no sound device, a missing font): "pellavan: MESSAGE".
    void Diagnostic(const std::string& message);
    // Writes "... and N more like this" for every source cut short since the last flush. A source's first
    // lines are written only once per run, so a warning that recurs every frame stays quiet after them.
    void Flush();

    // The first kMaxTextLength characters of `text`, with "..." when it was longer.
    static std::string Shorten(const std::string& text);
    // A long file name keeps its start and its end (the file itself), with "..." between them.
    static std::string ShortenPath(const std::string& path);

  private:
    // Counts a line of `group`; false once the group has had its lines, so the line is not even formatted.
    bool Admit(const std::string& group, const std::string& prefix);
    void Write(const std::string& line);

    struct Count {
        int written = 0;
        long long suppressed = 0;
        std::string prefix;  // how the summary line starts
    };
    Writer writer_;
    Listener listener_;
    std::map<std::string, Count> counts_;
};

// A place in a data file that a warning names, with the log it goes to.
struct DataPlace {
    LogSink& log;
    std::string file;
    int line = 0;
    void Warn(const std::string& message) const { log.Warn(file, line, message); }
};

}  // namespace pellavan
