#include "platform/file_chooser.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "support/test_game.h"

namespace pellavan {
namespace {

const std::vector<FileFilter> kChooserFilters = {
    {"All Image Files (*.jpg, *.jpeg, *.bmp, *.gif)", "*.jpg;*.jpeg;*.bmp;*.gif"},
    {"JPEG Files (*.jpg, *.jpeg)", "*.jp*g"}};

// PATH holds only the test's folder while it lives, so the choosers found are the test's own scripts (which
// call other programs by their full paths).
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

// Waits for the chooser's answer.
FileChoice Answer(DesktopFileChooser& chooser) {
    for (;;) {
        if (auto choice = chooser.Poll(1000)) return *choice;
    }
}

// The desktop's chooser is started without a shell: the title and each filter reach it as single
// arguments, patterns also match capitals, and the window it belongs to is named for it to stay above.
TEST(FileChooser, ZenityGetsTheTitleAndFiltersAsWholeArguments) {
    EXPECT_EQ(
        ZenityCommand("Personalize Pellavan", kChooserFilters),
        (std::vector<std::string>{
            "zenity", "--file-selection", "--title=Personalize Pellavan",
            "--file-filter=All Image Files (*.jpg, *.jpeg, *.bmp, *.gif) | *.jpg *.JPG *.jpeg *.JPEG *.bmp "
            "*.BMP *.gif *.GIF",
            "--file-filter=JPEG Files (*.jpg, *.jpeg) | *.jp*g *.JP*G"}));
    EXPECT_EQ(ZenityCommand("t", {}, 4242),
              (std::vector<std::string>{"zenity", "--file-selection", "--title=t", "--attach=4242"}));
    EXPECT_EQ(
        KdialogCommand("Personalize Pellavan", kChooserFilters).back(),
        "*.jpg *.JPG *.jpeg *.JPEG *.bmp *.BMP *.gif *.GIF|All Image Files (*.jpg, *.jpeg, *.bmp, *.gif)\n"
        "*.jp*g *.JP*G|JPEG Files (*.jpg, *.jpeg)");
    EXPECT_EQ(KdialogCommand("t", {}, 4242),
              (std::vector<std::string>{"kdialog", "--title", "t", "--attach", "4242", "--getopenfilename",
                                        ".", ""}));

    testing::TempFolder folder;
    folder.Write("my $(photo).jpg", "x");
    WriteScript(folder, "zenity",
                "printf '%s\\n' \"$@\" > \"${0%/*}/args\"\necho '" + folder.Path() + "/my $(photo).jpg'\n");
    OnlyOnPath path(folder.Path());
    DesktopFileChooser chooser("Personalize Pellavan", kChooserFilters);
    const FileChoice choice = Answer(chooser);
    ASSERT_TRUE(choice.path);
    EXPECT_EQ(*choice.path, folder.Path() + "/my $(photo).jpg");
    EXPECT_EQ(folder.Read("args").substr(0, 46), "--file-selection\n--title=Personalize Pellavan\n");
}

// What a zenity that ends without a choice means: one that showed its window was cancelled, whatever it
// warned about meanwhile; one that could not show it makes way for kdialog, and with kdialog failing too the
// answer says that no chooser could be shown.
TEST(FileChooser, AChooserThatCannotShowItsWindowMakesWayACancelDoesNot) {
    const std::string gtkNoDisplay =
        "echo '(zenity:4242): Gtk-WARNING **: 10:00:00.000: cannot open display: :0' >&2\n";
    const std::string kdialogAnswers = ": > \"${0%/*}/kdialog-ran\"\necho \"${0%/*}/a.gif\"\n";
    const std::string qtNoDisplay =
        ": > \"${0%/*}/kdialog-ran\"\necho 'qt.qpa.xcb: could not connect to display :0' >&2\nkill -TERM "
        "$$\n";
    struct Case {
        const char* what;
        std::string zenity;   // "" for none on PATH
        std::string kdialog;  // "" for none on PATH
        bool kdialogRuns;
        const char* answer;  // "a.gif", "cancel" or "problem"
    };
    const Case cases[] = {
        {"cancelled", "exit 1\n", kdialogAnswers, false, "cancel"},
        {"cancelled after harmless warnings",
         "echo 'Gtk-Message: 10:00:00.000: GtkDialog mapped without a transient parent.' >&2\n"
         "echo '(zenity:1): dconf-WARNING **: failed to commit changes to dconf' >&2\nexit 1\n",
         kdialogAnswers, false, "cancel"},
        {"answered with a file that is not there", "echo /no/such/file.gif\n", kdialogAnswers, false,
         "cancel"},
        {"no display", gtkNoDisplay + "exit 1\n", kdialogAnswers, true, "a.gif"},
        {"no display, kdialog cancelled", gtkNoDisplay + "exit 1\n", ": > \"${0%/*}/kdialog-ran\"\nexit 1\n",
         true, "cancel"},
        {"an error status", "exit 255\n", kdialogAnswers, true, "a.gif"},
        {"killed", "kill -KILL $$\n", kdialogAnswers, true, "a.gif"},
        {"not installed", "", kdialogAnswers, true, "a.gif"},
        {"no display for either", gtkNoDisplay + "exit 1\n", qtNoDisplay, true, "problem"},
        {"neither installed", "", "", false, "problem"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempFolder folder;
        folder.Write("a.gif", "x");
        if (!c.zenity.empty()) WriteScript(folder, "zenity", c.zenity);
        if (!c.kdialog.empty()) WriteScript(folder, "kdialog", c.kdialog);
        OnlyOnPath path(folder.Path());
        DesktopFileChooser chooser("t", kChooserFilters);
        const FileChoice choice = Answer(chooser);
        EXPECT_EQ(folder.Exists("kdialog-ran"), c.kdialogRuns);
        const std::string answer = choice.path              ? choice.path->substr(folder.Path().size() + 1)
                                   : choice.problem.empty() ? "cancel"
                                                            : "problem";
        EXPECT_EQ(answer, c.answer);
        if (answer == "problem") {
            EXPECT_NE(choice.problem.find("zenity or kdialog"), std::string::npos);
        }
    }
}

// The caller never waits for the chooser: while it is open there is no answer yet, and a chooser still open
// when the caller gives up on it is closed.
TEST(FileChooser, AnOpenChooserHoldsUpNobodyAndIsClosedWhenGivenUp) {
    testing::TempFolder folder;
    WriteScript(folder, "zenity", "echo $$ > \"${0%/*}/pid\"\nexec /bin/sleep 30\n");
    OnlyOnPath path(folder.Path());
    auto chooser = std::make_unique<DesktopFileChooser>("t", kChooserFilters);
    const auto start = std::chrono::steady_clock::now();
    while (folder.Read("pid").find('\n') == std::string::npos)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(chooser->Poll());
    EXPECT_FALSE(chooser->Poll(100));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    const pid_t pid = std::atoi(folder.Read("pid").c_str());
    ASSERT_GT(pid, 0);
    chooser.reset();
    EXPECT_EQ(::kill(pid, 0), -1) << "the chooser is still running";
    EXPECT_EQ(errno, ESRCH);
}

}  // namespace
}  // namespace pellavan
