#pragma once
#include <string>

namespace pellavan {

// Reads text lines from a descriptor (a pipe, a terminal, a file) as they arrive, so a line can be acted on
// before the next one is written. A wait for a line ends early when a stop signal arrives.
class LineReader {
  public:
    enum class Result { Line, NotYet, End, Stopped };

    explicit LineReader(int fd) : fd_(fd) {}

    // Takes the next line without its '\n', waiting up to `timeoutMs` for it (-1: as long as it takes).
    // Lines already read come before a stop signal; the last line counts even without its '\n'.
    Result Next(std::string& line, int timeoutMs);

  private:
    bool TakeLine(std::string& line);
    void ReadAvailable();

    int fd_;
    std::string pending_;
    bool ended_ = false;
};

}  // namespace pellavan
