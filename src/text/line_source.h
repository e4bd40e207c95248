#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "platform/file_system.h"

namespace pellavan {

// The lines of a data file, wherever they come from: an open file of the game, or text held in memory
// (tests and fuzzers read data files this way without a disk).
class LineSource {
  public:
    virtual ~LineSource() = default;
    // The next line without its line end; false (and an empty line) past the end.
    virtual bool Next(std::string& line) = 0;
};

class StreamLineSource : public LineSource {
  public:
    explicit StreamLineSource(std::unique_ptr<TextStream> stream) : stream_(std::move(stream)) {}
    bool Next(std::string& line) override;

  private:
    std::unique_ptr<TextStream> stream_;
};

// Splits text as the file layer splits a file: at LF, with one CR before it dropped.
class TextLineSource : public LineSource {
  public:
    explicit TextLineSource(std::string text) : text_(std::move(text)) {}
    bool Next(std::string& line) override;

  private:
    std::string text_;
    std::size_t pos_ = 0;
};

}  // namespace pellavan
