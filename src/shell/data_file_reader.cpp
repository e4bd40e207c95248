/*
 * Reads data files a line at a time while counting the lines read, so warnings on standard error
 * name the file and the line.
 */
#include "shell/data_file_reader.h"

#include <iostream>

#include "shell/game_files.h"

namespace pellavan {

DataFileReader::DataFileReader(GameContext& context, const std::string& path)
    : path_(path), stream_(OpenGameTextFile(context, path, FileMode::Read, false)) {}

bool DataFileReader::Next(std::string& line) {
    // Clearing first gives the caller an empty line on every false return.
    line.clear();
    if (AtEnd()) return false;
    line = stream_->ReadLine();
    // Counting after the read makes line_ the number of the line just returned, starting at 1.
    ++line_;
    return true;
}

bool DataFileReader::NextOfRecord(std::string& line, const char* what) {
    if (Next(line)) return true;
    // For example "the file ends inside a WHAT; the record is skipped", naming the last line read.
    Warn(std::string("the file ends inside a ") + what + "; the record is skipped");
    return false;
}

void DataFileReader::Warn(const std::string& message) const {
    std::cerr << "pellavan: " << path_ << " line " << line_ << ": " << message << '\n';
}

void WarnData(const std::string& path, const std::string& message) {
    std::cerr << "pellavan: " << path << ": " << message << '\n';
}

}  // namespace pellavan
