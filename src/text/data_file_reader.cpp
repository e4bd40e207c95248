/*
 * Wraps a line source with one line of look-ahead and a running line number, so AtEnd is exact and
 * warnings name the last line read. The game-file constructor opens and owns its stream and pushes
 * its path and line counter onto the context's reading places, which the destructor pops. The
 * second constructor borrows the caller's source and pushes nothing.
 */
#include "text/data_file_reader.h"

#include "text/game_files.h"
#include "text/text_context.h"

namespace pellavan {

DataFileReader::DataFileReader(TextContext& context, const std::string& path)
    : path_(path), log_(context.log) {
    if (auto stream = OpenGameTextFile(context, path, FileMode::Read, false)) {
        owned_ = std::make_unique<StreamLineSource>(std::move(stream));
        source_ = owned_.get();
        places_ = &context.Reading;
        // Pointers to the members are pushed, so the place stays current as lines are read.
        places_->Push(&path_, &line_);
    }
    // A file that did not open leaves no source, so the reader is at its end at once.
    Peek();
}

DataFileReader::~DataFileReader() {
    if (places_) places_->Pop();
}

DataFileReader::DataFileReader(LineSource& source, std::string name, LogSink& log)
    : path_(std::move(name)), log_(log), source_(&source) {
    Peek();
}

// Reads one line ahead, so AtEnd is known before the caller asks for a line.
void DataFileReader::Peek() {
    atEnd_ = !source_ || !source_->Next(next_);
}

bool DataFileReader::Next(std::string& line) {
    line.clear();
    if (atEnd_) return false;
    line = std::move(next_);
    ++line_;
    Peek();
    return true;
}

bool DataFileReader::NextOfRecord(std::string& line, const char* what) {
    if (Next(line)) return true;
    Warn(std::string("the file ends inside a ") + what + "; the record is skipped");
    return false;
}

void DataFileReader::Warn(const std::string& message) const {
    log_.Warn(path_, line_, message);
}

void WarnData(TextContext& context, const std::string& path, const std::string& message) {
    context.log.Warn(path, 0, message);
}

}  // namespace pellavan
