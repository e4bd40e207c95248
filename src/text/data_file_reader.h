#pragma once
#include <memory>
#include <string>

#include "text/line_source.h"
#include "text/log_sink.h"
#include "text/reading_places.h"

namespace pellavan {

class LogSink;
class TextContext;

// Reads a data file line by line and knows where it is, so that data errors name the file and the line.
// It reads a game file (opened through OpenGameTextFile: a missing file shows its message and the reader
// is not open) or any other line source, named for the warnings.
class DataFileReader {
  public:
    DataFileReader(TextContext& context, const std::string& path);
    DataFileReader(LineSource& source, std::string name, LogSink& log);
    // While it is open, a reader of a game file is the context's innermost reading place.
    ~DataFileReader();
    DataFileReader(const DataFileReader&) = delete;
    DataFileReader& operator=(const DataFileReader&) = delete;

    bool IsOpen() const { return source_ != nullptr; }
    bool AtEnd() const { return atEnd_; }
    // The next line; false (and an empty line) past the end.
    bool Next(std::string& line);
    // Reads a record's next line; past the end it warns once that the record is cut short.
    bool NextOfRecord(std::string& line, const char* what);
    int LineNumber() const { return line_; }
    const std::string& Path() const { return path_; }
    LogSink& Log() const { return log_; }
    // The line last read, for a warning made elsewhere (a field's number, say).
    DataPlace Place() const { return {log_, path_, line_}; }
    // One warning naming the file and the line last read.
    void Warn(const std::string& message) const;

  private:
    void Peek();

    std::string path_;
    LogSink& log_;
    ReadingPlaces* places_ = nullptr;
    std::unique_ptr<LineSource> owned_;
    LineSource* source_ = nullptr;
    std::string next_;
    bool atEnd_ = true;
    int line_ = 0;
};

// A data warning outside of a reader: "pellavan: FILE: MESSAGE" in the context's log.
void WarnData(TextContext& context, const std::string& path, const std::string& message);

}  // namespace pellavan
