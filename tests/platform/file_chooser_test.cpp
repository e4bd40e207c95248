#include "platform/file_chooser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "support/test_game.h"

namespace pellavan {
namespace {

const std::vector<FileFilter> kFilters = {
    {"All Image Files (*.jpg, *.jpeg, *.bmp, *.gif)", "*.jpg;*.jpeg;*.bmp;*.gif"},
    {"JPEG Files (*.jpg, *.jpeg)", "*.jp*g"}};

// PATH holds only the test's folder while it lives, so the choosers found are the test's own scripts.
class OnlyOnPath {
  public:
    explicit OnlyOnPath(const std::string& folder) : saved_(std::getenv("PATH") ? std::getenv("PATH") : "") {
        ::setenv("PATH", folder.c_str(), 1);
    }
    ~OnlyOnPath() { ::setenv("PATH", saved_.c_str(), 1); }

  private:
    std::string saved_;
};

void WriteScript(const testing::TempFolder& folder, const std::string& name, const std::string& body) {
    folder.Write(name, "#!/bin/sh\n" + body);
    ::chmod((folder.Path() + "/" + name).c_str(), 0755);
}

// The desktop's chooser is started without a shell: the title and each filter reach it as single
// arguments, and patterns also match capitals.
TEST(FileChooser, ZenityGetsTheTitleAndFiltersAsWholeArguments) {
    EXPECT_EQ(
        ZenityCommand("Personalize Pellavan", kFilters),
        (std::vector<std::string>{
            "zenity", "--file-selection", "--title=Personalize Pellavan",
            "--file-filter=All Image Files (*.jpg, *.jpeg, *.bmp, *.gif) | *.jpg *.JPG *.jpeg *.JPEG *.bmp "
            "*.BMP *.gif *.GIF",
            "--file-filter=JPEG Files (*.jpg, *.jpeg) | *.jp*g *.JP*G"}));
    EXPECT_EQ(
        KdialogCommand("Personalize Pellavan", kFilters).back(),
        "*.jpg *.JPG *.jpeg *.JPEG *.bmp *.BMP *.gif *.GIF|All Image Files (*.jpg, *.jpeg, *.bmp, *.gif)\n"
        "*.jp*g *.JP*G|JPEG Files (*.jpg, *.jpeg)");

    testing::TempFolder folder;
    folder.Write("my photo.jpg", "x");
    WriteScript(folder, "zenity",
                "printf '%s\\n' \"$@\" > \"${0%/*}/args\"\necho '" + folder.Path() + "/my photo.jpg'\n");
    OnlyOnPath path(folder.Path());
    const FileChoice choice = ChooseFileOnDesktop("Personalize Pellavan", kFilters);
    ASSERT_TRUE(choice.path);
    EXPECT_EQ(*choice.path, folder.Path() + "/my photo.jpg");
    EXPECT_EQ(folder.Read("args").substr(0, 46), "--file-selection\n--title=Personalize Pellavan\n");
}

// A cancel chooses nothing; a zenity that cannot show its window makes way for kdialog; with neither the
// answer says so.
TEST(FileChooser, CancelFallBackAndNoChooser) {
    testing::TempFolder folder;
    OnlyOnPath path(folder.Path());
    FileChoice choice = ChooseFileOnDesktop("t", kFilters);
    EXPECT_FALSE(choice.path);
    EXPECT_NE(choice.problem.find("zenity or kdialog"), std::string::npos);

    WriteScript(folder, "zenity", "exit 1\n");
    choice = ChooseFileOnDesktop("t", kFilters);
    EXPECT_FALSE(choice.path);
    EXPECT_EQ(choice.problem, "");

    folder.Write("a.gif", "x");
    WriteScript(folder, "zenity", "exit 255\n");
    WriteScript(folder, "kdialog", "echo '" + folder.Path() + "/a.gif'\n");
    choice = ChooseFileOnDesktop("t", kFilters);
    ASSERT_TRUE(choice.path);
    EXPECT_EQ(*choice.path, folder.Path() + "/a.gif");
}

}  // namespace
}  // namespace pellavan
