#pragma once
#include <string>
#include <vector>

namespace pellavan {

// A line of a data file: where a report about what the line names (a missing file, say) points.
struct FilePlace {
    std::string file;
    int line = 0;
};

// The data files being read now, innermost last. A file opened while another is being read was named by
// the outer file's current line, so a report about the opened file can name that line.
class ReadingPlaces {
  public:
    // `file` and `line` are read when asked, so a reader's place moves on with it; both must outlive the
    // entry, which the caller removes with Pop.
    void Push(const std::string* file, const int* line) { places_.push_back({file, line}); }
    void Pop() { places_.pop_back(); }
    // The innermost place, or an empty file name when nothing is being read.
    FilePlace Innermost() const {
        if (places_.empty()) return {};
        return {*places_.back().file, *places_.back().line};
    }

  private:
    struct Entry {
        const std::string* file;
        const int* line;
    };
    std::vector<Entry> places_;
};

// Marks a fixed line as the place being read while it lives: a header's reference to a file loaded later.
class ReadingAt {
  public:
    ReadingAt(ReadingPlaces& places, std::string file, int line)
        : places_(places), file_(std::move(file)), line_(line) {
        places_.Push(&file_, &line_);
    }
    ~ReadingAt() { places_.Pop(); }
    ReadingAt(const ReadingAt&) = delete;
    ReadingAt& operator=(const ReadingAt&) = delete;

  private:
    ReadingPlaces& places_;
    std::string file_;
    int line_;
};

}  // namespace pellavan
