/*
 * Keeps the open-file window's state and draws it. Open settles the folder and Read fills the
 * entry list. Click turns window pixels into presses, scrolls, filter choices or an end, and
 * Content draws the current state as form shapes, labels and options. Every Read resets the scroll
 * position and the selection, so a change of folder or filter drops the chosen file. A result is
 * set only by a second press on the same file, or by "Open" while a file is selected.
 */
#include "platform/file_browser.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/text_compare.h"

namespace pellavan {

namespace {

constexpr Colour kText{0, 0, 128};
constexpr Colour kBackground{255, 192, 128};
constexpr Colour kWhite{255, 255, 255};
// Window pixels shared by Click's hit tests and Content's drawing; the two must stay in step.
constexpr int kListX = 16, kListWidth = 440;
constexpr int kListY = FileBrowser::kListY;
constexpr int kOptionsY = 330, kOptionHeight = 20;
constexpr int kButtonY = 424, kButtonWidth = 96, kButtonHeight = 40;
constexpr int kOpenX = 300, kCancelX = 408, kScrollX = 464, kScrollSize = 40;

// Half-open box: the left and top edges are inside, the right and bottom edges are not.
bool Inside(int x, int y, int left, int top, int width, int height) {
    return x >= left && x < left + width && y >= top && y < top + height;
}

// Recursive match from name position n and pattern position p. A '*' tries every skip length, from
// none to the rest of the name. For "IMG.JPG" against "*.jpg", the skip of 3 leaves ".JPG", which
// fits ".jpg" without regard to case.
bool Fits(const std::string& name, size_t n, const std::string& pattern, size_t p) {
    if (p == pattern.size()) return n == name.size();
    if (pattern[p] == '*') {
        for (size_t skip = n; skip <= name.size(); ++skip)
            if (Fits(name, skip, pattern, p + 1)) return true;
        return false;
    }
    // Pattern left over but the name used up: only a '*' could still match nothing, and that case
    // is handled above.
    if (n == name.size()) return false;
    const bool same = pattern[p] == '?' || std::tolower(static_cast<unsigned char>(pattern[p])) ==
                                               std::tolower(static_cast<unsigned char>(name[n]));
    return same && Fits(name, n + 1, pattern, p + 1);
}

FormLabel Text(const std::string& name, int x, int y, int w, int h, const std::string& text, int points,
               bool bold = false, Colour colour = kText) {
    return FormLabel{name, x, y, w, h, text, "Arial", points, bold, colour, false};
}

void AddButton(FormContent& content, const std::string& name, int x, int y, int w, int h,
               const std::string& text, int points = 11) {
    content.shapes.push_back(FormShape{name, x, y, w, h, kWhite, kText, 8});
    // Centres an 18-pixel label on the button: for h = 40 the label runs from y+11 to y+29.
    FormLabel label = Text(name, x, y + h / 2 - 9, w, 18, text, points, true);
    label.centred = true;
    content.labels.push_back(label);
}

}  // namespace

bool MatchesFilter(const std::string& name, const std::string& patterns) {
    // True on the first pattern that fits; a pattern list that splits into no words fits nothing.
    for (const std::string& pattern : SplitPatterns(patterns))
        if (Fits(name, 0, pattern, 0)) return true;
    return false;
}

FileBrowser::FileBrowser(std::string title, std::vector<FileFilter> filters, const std::string& folder)
    : title_(std::move(title)), filters_(std::move(filters)) {
    Open(folder);
}

void FileBrowser::Open(const std::string& folder) {
    std::error_code error;
    // weakly_canonical settles "." and ".." and the links of the part that exists. On an error, or
    // when the path is no folder, the browser falls back to "/".
    const std::filesystem::path path = std::filesystem::weakly_canonical(folder, error);
    folder_ = error || !std::filesystem::is_directory(path, error) ? "/" : path.string();
    Read();
}

void FileBrowser::ChooseFilter(size_t index) {
    // An index past the filters is ignored; otherwise the list is read again under the new filter.
    if (index >= filters_.size()) return;
    filter_ = index;
    Read();
}

// The folder's entries: the way up first, then the folders, then the files the filter lets through, each
// group in alphabetical order without regard to case. Hidden entries are left out.
void FileBrowser::Read() {
    entries_.clear();
    top_ = 0;
    // top_ and selected_ are indexes into the old list, so they cannot outlive it.
    selected_.reset();
    if (folder_ != "/") entries_.push_back({"..", true});
    std::vector<Entry> folders, files;
    std::error_code error;
    // Listing stops at the first error, so an unreadable folder shows only "..".
    for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        std::error_code kindError;
        if (it->is_directory(kindError)) {
            folders.push_back({name, true});
        } else if (filters_.empty() || MatchesFilter(name, filters_[filter_].patterns)) {
            files.push_back({name, false});
        }
    }
    auto byName = [](const Entry& a, const Entry& b) { return ToLower(a.name) < ToLower(b.name); };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    entries_.insert(entries_.end(), folders.begin(), folders.end());
    entries_.insert(entries_.end(), files.begin(), files.end());
}

void FileBrowser::Scroll(int rows) {
    // With 30 entries, top_ stays within 0..18, so the last page is full; with 12 or fewer entries
    // it stays 0.
    const int last = std::max(0, static_cast<int>(entries_.size()) - kRows);
    top_ = std::clamp(top_ + rows, 0, last);
}

std::string FileBrowser::PathOf(const Entry& entry) const {
    // ".." leads to the folder's parent: "/home/a" gives "/home".
    if (entry.name == "..") return std::filesystem::path(folder_).parent_path().string();
    return (std::filesystem::path(folder_) / entry.name).string();
}

bool FileBrowser::Press(size_t entry) {
    // A copy, not a reference: Open's Read clears entries_, which would leave a reference
    // dangling.
    const Entry chosen = entries_[entry];
    if (chosen.folder) {
        Open(PathOf(chosen));
        return false;
    }
    // The first press on a file only selects it; a second press on the same entry ends the window
    // with that file.
    if (selected_ == entry) {
        result_ = PathOf(chosen);
        return true;
    }
    selected_ = entry;
    return false;
}

bool FileBrowser::Click(int x, int y) {
    if (Inside(x, y, kListX, kListY, kListWidth, kRows * kRowHeight)) {
        // Row = top_ + (y - 64) / 20: with top_ = 3, a press at y = 105 hits entry 5. A press
        // below the last entry does nothing.
        const size_t entry = static_cast<size_t>(top_ + (y - kListY) / kRowHeight);
        return entry < entries_.size() && Press(entry);
    }
    // The scroll buttons lie right of the list, so the list test above never catches them; each
    // moves the list one page.
    if (Inside(x, y, kScrollX, kListY, kScrollSize, kScrollSize)) Scroll(-kRows);
    if (Inside(x, y, kScrollX, kListY + kRows * kRowHeight - kScrollSize, kScrollSize, kScrollSize))
        Scroll(kRows);
    for (size_t i = 0; i < filters_.size(); ++i) {
        // Filter options are stacked 20 pixels apart from y = 330, matching the options Content
        // draws.
        if (Inside(x, y, kListX + 8, kOptionsY + static_cast<int>(i) * kOptionHeight, kWidth - 48,
                   kOptionHeight))
            ChooseFilter(i);
    }
    // selected_ equals the entry passed, so Press takes its ending branch and sets result_. Cancel
    // returns true with result_ left empty.
    if (Inside(x, y, kOpenX, kButtonY, kButtonWidth, kButtonHeight) && selected_) return Press(*selected_);
    return Inside(x, y, kCancelX, kButtonY, kButtonWidth, kButtonHeight);
}

FormContent FileBrowser::Content() const {
    FormContent content;
    content.width = kWidth;
    content.height = kHeight;
    content.background = kBackground;
    content.bevelBorder = true;
    content.labels.push_back(Text("lblTitle", 16, 10, kWidth - 32, 24, title_, 14, true));
    content.labels.push_back(Text("lblFolder", 16, 38, kWidth - 32, 20, folder_, 10));
    content.shapes.push_back(
        FormShape{"lstFiles", kListX, kListY, kListWidth, kRows * kRowHeight, kWhite, kText});
    // Only the visible rows are drawn, from top_ to at most 11 rows further. The selected row gets
    // a filled bar with white text, and folders are bold with a trailing slash.
    for (int row = 0; row < kRows && top_ + row < static_cast<int>(entries_.size()); ++row) {
        const size_t index = static_cast<size_t>(top_ + row);
        const Entry& entry = entries_[index];
        const int y = kListY + row * kRowHeight;
        const bool chosen = selected_ == index;
        if (chosen)
            content.shapes.push_back(
                FormShape{"sel", kListX + 1, y, kListWidth - 2, kRowHeight, kText, kText});
        content.labels.push_back(Text("row", kListX + 6, y + 2, kListWidth - 12, kRowHeight - 2,
                                      entry.name + (entry.folder ? "/" : ""), 10, entry.folder,
                                      chosen ? kWhite : kText));
    }
    AddButton(content, "up", kScrollX, kListY, kScrollSize, kScrollSize, "Up", 8);
    AddButton(content, "down", kScrollX, kListY + kRows * kRowHeight - kScrollSize, kScrollSize, kScrollSize,
              "Down", 8);
    content.frames.push_back(
        FormFrame{"fraType", kListX, kOptionsY - 18, kWidth - 32, 106, "Files of type", 10, kText});
    for (size_t i = 0; i < filters_.size(); ++i)
        content.options.push_back(FormOption{"optType", kListX + 8,
                                             kOptionsY + static_cast<int>(i) * kOptionHeight, kWidth - 48,
                                             kOptionHeight, filters_[i].name, 10, kText, i == filter_});
    AddButton(content, "open", kOpenX, kButtonY, kButtonWidth, kButtonHeight, "Open");
    AddButton(content, "cancel", kCancelX, kButtonY, kButtonWidth, kButtonHeight, "Cancel");
    return content;
}

}  // namespace pellavan
