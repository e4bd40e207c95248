/*
 * Tests cover MatchesFilter's semicolon-separated wildcard patterns and a FileBrowser driven by
 * clicks at screen coordinates. A press on a folder row enters that folder. A first press on a
 * file chooses it, and a second press ends the browser with it. The Open and Cancel buttons end
 * the browser as well. Click returns true only when the browser is done, and Result then holds the
 * chosen path, or nothing after Cancel. Entries lists "../" first, then folders, then the files
 * the current filter lets through.
 */
#include "platform/file_browser.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_game.h"

namespace pellavan {
namespace {

// Index 2 is the bitmap-only filter, which the listing test selects with ChooseFilter(2).
const std::vector<FileFilter> kFilters = {
    {"All Image Files", "*.jpg;*.jpeg;*.bmp;*.gif"}, {"JPEG Files", "*.jp*g"}, {"Bitmap Files", "*.bmp"}};

TEST(FileBrowser, FiltersMatchTheirPatternsWithoutRegardToCase) {
    const struct Case {
        const char* name;
        const char* patterns;
        bool fits;
    } cases[] = {
        {"IMG_0001.JPG", "*.jpg;*.jpeg", true},
        {"face.jpeg", "*.jp*g", true},
        {"face.jpg.txt", "*.jpg", false},
        {"a.gif", "*.jpg;*.jpeg;*.bmp;*.gif", true},
        {"photo", "*.jpg", false},
        {"x.bmp", "?.bmp", true},
        {"xy.bmp", "?.bmp", false},
        {"any", ";;", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchesFilter(c.name, c.patterns), c.fits) << c.name << " " << c.patterns;
}

std::vector<std::string> Names(const FileBrowser& browser) {
    std::vector<std::string> names;
    // Folders get a trailing slash so one list of strings can check both order and kind.
    for (const auto& entry : browser.Entries()) names.push_back(entry.name + (entry.folder ? "/" : ""));
    return names;
}

// A press on the list's row `row`.
bool PressRow(FileBrowser& browser, int row) {
    // x = 30 lies within the list, and the +5 puts the press inside the row rather than on its top
    // edge.
    return browser.Click(30, FileBrowser::kListY + row * FileBrowser::kRowHeight + 5);
}

TEST(FileBrowser, ListsFoldersThenTheFilesTheFilterLetsThroughAndWalksTheFolders) {
    testing::TempFolder folder;
    for (const char* file : {"b.JPG", "a.jpeg", "notes.txt", ".hidden.jpg", "Zoo/c.bmp", "apes/d.jpg"})
        folder.Write(file, "x");
    FileBrowser browser("Personalize Pellavan", kFilters, folder.Path());
    // Folders sort without regard to case ("apes" before "Zoo"), and so do files. notes.txt fails
    // the filter, and .hidden.jpg is left out even though it matches.
    EXPECT_EQ(Names(browser), (std::vector<std::string>{"../", "apes/", "Zoo/", "a.jpeg", "b.JPG"}));
    browser.ChooseFilter(2);
    // The top folder has no .bmp files, so only folders remain: folders are listed whatever the
    // filter.
    EXPECT_EQ(Names(browser), (std::vector<std::string>{"../", "apes/", "Zoo/"}));

    // Row 2 is "Zoo/", and entering a folder does not end the browser.
    EXPECT_FALSE(PressRow(browser, 2));
    EXPECT_EQ(browser.Folder(), folder.Path() + "/Zoo");
    EXPECT_EQ(Names(browser), (std::vector<std::string>{"../", "c.bmp"}));
    EXPECT_FALSE(PressRow(browser, 1)) << "the first press chooses the file";
    EXPECT_FALSE(browser.Result());
    EXPECT_TRUE(PressRow(browser, 1)) << "the second ends with it";
    EXPECT_EQ(browser.Result(), folder.Path() + "/Zoo/c.bmp");

    FileBrowser up("t", kFilters, folder.Path() + "/Zoo");
    // Row 0 is "../", which goes up one folder.
    EXPECT_FALSE(PressRow(up, 0));
    EXPECT_EQ(up.Folder(), folder.Path());
    EXPECT_FALSE(PressRow(up, 9)) << "a press below the last entry does nothing";
}

TEST(FileBrowser, OpenEndsWithTheChosenFileAndCancelWithNothing) {
    testing::TempFolder folder;
    folder.Write("face.jpg", "x");
    // The buttons share this y: Open at x = 340, Cancel at x = 450.
    const int buttonY = 440;
    FileBrowser open("t", kFilters, folder.Path());
    EXPECT_FALSE(open.Click(340, buttonY)) << "Open with nothing chosen";
    // Row 1 is face.jpg, the entry after "../".
    PressRow(open, 1);
    EXPECT_TRUE(open.Click(340, buttonY));
    EXPECT_EQ(open.Result(), folder.Path() + "/face.jpg");

    FileBrowser cancel("t", kFilters, folder.Path());
    PressRow(cancel, 1);
    EXPECT_TRUE(cancel.Click(450, buttonY));
    EXPECT_FALSE(cancel.Result());

    FileBrowser nowhere("t", kFilters, folder.Path() + "/missing");
    EXPECT_EQ(nowhere.Folder(), "/") << "a folder that is not there starts at the top";
}

TEST(FileBrowser, ALongFolderScrollsWithinItsEntries) {
    testing::TempFolder folder;
    // Thirty files plus "../" make 31 entries, more than the list shows at once.
    for (int i = 0; i < 30; ++i) folder.Write("p" + std::to_string(100 + i) + ".gif", "x");
    FileBrowser browser("t", kFilters, folder.Path());
    // Scrolling by far more than the list holds stops at the end, so the bottom row shows the last
    // file.
    browser.Scroll(100);
    EXPECT_FALSE(PressRow(browser, FileBrowser::kRows - 1));
    EXPECT_TRUE(PressRow(browser, FileBrowser::kRows - 1));
    EXPECT_EQ(browser.Result(), folder.Path() + "/p129.gif") << "the last row shows the last entry";
}

}  // namespace
}  // namespace pellavan
