#pragma once
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace pellavan {

class FileSystem;

// How findings are printed: as compilers print theirs, or one JSON object a line for editors.
enum class CheckFormat { Text, Json };

// The content checker's findings, printed as compilers print theirs, "path:line: error|warning: text", with
// paths relative to the game folder, sorted by file and line, each finding once.
class CheckReport {
  public:
    CheckReport(const FileSystem& files, std::string gamePath)
        : files_(files), gamePath_(std::move(gamePath)) {}

    // `file` is a path as the game names it (the game folder, then a Windows-style reference), or any
    // other name; `line` 0 names no line.
    void Add(const std::string& file, int line, bool error, const std::string& text);
    bool HasErrors() const { return errors_; }
    // Text: "path:line: error|warning: text". Json: {"file":..,"line":..,"severity":..,"text":..} a line, the
    // line null when the finding names none.
    void Print(std::ostream& out, CheckFormat format = CheckFormat::Text) const;
    // The errors in files below `folders` (full paths of the game), each as Print writes it as text.
    std::vector<std::string> ErrorsBelow(const std::set<std::string>& folders) const;
    // A path of the game relative to the game folder, with "/" between folders; any other name unchanged.
    std::string Relative(const std::string& file) const;

  private:
    struct Finding {
        std::string file;
        int line;
        bool error;
        std::string text;
        bool operator<(const Finding& other) const {
            return std::tie(file, line, error, text) <
                   std::tie(other.file, other.line, other.error, other.text);
        }
    };
    static std::string Line(const Finding& f);

    const FileSystem& files_;
    std::string gamePath_;
    std::set<Finding> findings_;
    bool errors_ = false;
};

}  // namespace pellavan
