#pragma once
#include <memory>
#include <string>

#include "platform/file_system.h"

namespace pellavan {

class GameContext;

// Reads a data file line by line and knows where it is, so that data errors name the file and the line.
// Opening goes through OpenGameTextFile: a missing file shows its message and the reader is not open.
class DataFileReader {
public:
    DataFileReader(GameContext& context, const std::string& path);

    bool IsOpen() const { return stream_ != nullptr; }
    bool AtEnd() const { return !stream_ || stream_->AtEndOfStream(); }
    // The next line; false (and an empty line) past the end.
    bool Next(std::string& line);
    // Reads a record's next line; past the end it warns once that the record is cut short.
    bool NextOfRecord(std::string& line, const char* what);
    int LineNumber() const { return line_; }
    const std::string& Path() const { return path_; }
    // One line on standard error naming the file and the line last read.
    void Warn(const std::string& message) const;

private:
    std::string path_;
    std::unique_ptr<TextStream> stream_;
    int line_ = 0;
};

// A data warning outside of a reader: "pellavan: FILE: MESSAGE" on standard error.
void WarnData(const std::string& path, const std::string& message);

}  // namespace pellavan
