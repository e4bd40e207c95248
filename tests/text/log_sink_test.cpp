/*
 * Checks LogSink's line format, how it shortens long texts and paths, and how it limits a flood of
 * warnings from one source, by capturing each written line in a vector.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/log_sink.h"

namespace pellavan {
namespace {

// lines is declared before sink, so it is built first and outlives the sink that writes into it.
struct CapturedLog {
    std::vector<std::string> lines;
    LogSink sink{[this](const std::string& line) { lines.push_back(line); }};
};

TEST(LogSink, WarningsNameTheFileAndLineAndCutLongTexts) {
    CapturedLog log;
    log.sink.Warn("\\Info\\a.txt", 3, "bad line");
    log.sink.Warn("\\Info\\b.txt", 0, std::string(1000000, 'x'));
    log.sink.Warn(std::string(300, 'd') + "\\c.txt", 2, "far down");
    log.sink.Diagnostic("no audio device");
    ASSERT_EQ(log.lines.size(), 4u);
    EXPECT_EQ(log.lines[0], "pellavan: \\Info\\a.txt line 3: bad line");
    // The million-character text is cut to kMaxTextLength characters and "..." is added.
    EXPECT_EQ(log.lines[1], "pellavan: \\Info\\b.txt: " + std::string(LogSink::kMaxTextLength, 'x') + "...");
    // The path has 306 characters. It keeps its first 100, then "...", then its last 100: 94 d's
    // plus "\c.txt".
    EXPECT_EQ(log.lines[2], "pellavan: " + std::string(100, 'd') + "..." + std::string(94, 'd') +
                                "\\c.txt line 2: far down");
    EXPECT_EQ(log.lines[3], "pellavan: no audio device");
}

// A damaged file that warns 50,000 times writes a few lines and one summary; other files still get theirs.
TEST(LogSink, AFileThatKeepsWarningIsSummarised) {
    CapturedLog log;
    const std::string hugeName(20000, 'n');
    for (int i = 0; i < 50000; ++i) log.sink.Warn(hugeName, i + 1, "unknown frame " + hugeName);
    log.sink.Warn("other.txt", 1, "once");
    log.sink.Flush();
    // The result is kLinesPerSource lines from the noisy file, other.txt's line and one summary.
    ASSERT_EQ(log.lines.size(), LogSink::kLinesPerSource + 2u);
    size_t written = 0;
    for (const auto& line : log.lines) written += line.size();
    // The 20000-character name and text are shortened in every line, so the total stays small.
    EXPECT_LT(written, 4000u);
    // other.txt's line is written at once, while the summary waits for Flush.
    EXPECT_EQ(log.lines[LogSink::kLinesPerSource], "pellavan: other.txt line 1: once");
    EXPECT_EQ(log.lines.back(), "pellavan: " + LogSink::ShortenPath(hugeName) + ": ... and " +
                                    std::to_string(50000 - LogSink::kLinesPerSource) + " more like this");
    // Once summarised, the file stays quiet: more warnings only add to the next summary.
    log.sink.Warn(hugeName, 1, "again");
    log.sink.Flush();
    EXPECT_EQ(log.lines.back(), "pellavan: " + LogSink::ShortenPath(hugeName) + ": ... and 1 more like this");
    log.sink.Mute();
    // After Mute no line is written, even for a source not seen before.
    log.sink.Warn("third.txt", 1, "muted");
    EXPECT_EQ(log.lines.back(), "pellavan: " + LogSink::ShortenPath(hugeName) + ": ... and 1 more like this");
}

}  // namespace
}  // namespace pellavan
