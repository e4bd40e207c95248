#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/file_chooser.h"
#include "platform/form_content.h"

namespace pellavan {

// True when `name` fits one of the patterns of "*.jpg;*.jpeg" ('*' any run, '?' one character), without
// regard to case.
bool MatchesFilter(const std::string& name, const std::string& patterns);

// The open-file window of a desktop that has no file chooser of its own: the folders and the files the
// chosen filter lets through, in the dialogs' style. A press on a folder opens it, on a file chooses it,
// on the chosen file again or on "Open" ends with it; "Cancel" ends with nothing.
class FileBrowser {
  public:
    static constexpr const char* kFormName = "frmOpenFile";
    static constexpr int kWidth = 520, kHeight = 480;
    static constexpr int kRows = 12, kRowHeight = 20, kListY = 64;

    struct Entry {
        std::string name;
        bool folder = false;
    };

    FileBrowser(std::string title, std::vector<FileFilter> filters, const std::string& folder);

    FormContent Content() const;
    // A mouse press at window pixels; true once the window is done.
    bool Click(int x, int y);
    // Moves the list by `rows`, kept within the entries.
    void Scroll(int rows);
    void ChooseFilter(size_t index);
    void Open(const std::string& folder);

    const std::string& Folder() const { return folder_; }
    const std::vector<Entry>& Entries() const { return entries_; }
    // The file the window ended with; nothing while it is open or after a cancel.
    const std::optional<std::string>& Result() const { return result_; }

  private:
    void Read();
    bool Press(size_t entry);
    std::string PathOf(const Entry& entry) const;

    std::string title_;
    std::vector<FileFilter> filters_;
    size_t filter_ = 0;
    std::string folder_;
    std::vector<Entry> entries_;
    int top_ = 0;
    std::optional<size_t> selected_;
    std::optional<std::string> result_;
};

}  // namespace pellavan
