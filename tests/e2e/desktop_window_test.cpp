#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "e2e/real_window.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

using testing::HaveXvfbAndXdotool;
using testing::RealWindow;
using testing::Shell;
using testing::TempFolder;

// The longest silence in the recording that has sound on both sides of it, in seconds.
double LongestSilenceWithin(const std::string& pcm) {
    constexpr size_t kBlock = 4410 * 4;  // 0.1 s of 16-bit stereo at 44.1 kHz
    std::string blocks;
    for (size_t at = 0; at + kBlock <= pcm.size(); at += kBlock)
        blocks += pcm.find_first_not_of('\0', at) < at + kBlock ? '#' : '.';
    const size_t first = blocks.find('#'), last = blocks.rfind('#');
    if (first == std::string::npos) return 0;
    size_t longest = 0, run = 0;
    for (size_t i = first; i <= last; ++i) {
        run = blocks[i] == '.' ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest / 10.0;
}

TEST(RealWindow, WindowKeysScreenshotEscapeAndAPauseWhileTheWindowIsAway) {
    if (!HaveXvfbAndXdotool()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    RealWindow window;
    // After the first dump: Alt+Enter, F11, F12 and Escape, then the window is away for three seconds.
    window.Run("wait 3000\ndump\nwait 6000\ndump\nclose\n",
               "size() { xdotool getwindowgeometry $W | sed -n 's/.*Geometry: //p'; }\n"
               "size; xdotool key alt+Return; sleep 1; size; xdotool key F11; sleep 1; size\n"
               "xdotool key F12 Escape; sleep 0.5\n"
               "date +%s%N; xdotool windowunmap $W; sleep 3; xdotool windowmap $W; xdotool windowfocus $W\n"
               "dumps 2; date +%s%N\n");
    ASSERT_EQ(window.work.Read("status.txt"), "0\n") << window.work.Read("err.txt");
    std::istringstream driver(window.work.Read("driver.txt"));
    std::string windowed, full, back;
    long long awayAt = 0, secondDumpAt = 0;
    driver >> windowed >> full >> back >> awayAt >> secondDumpAt;
    EXPECT_EQ(windowed, "800x600");
    EXPECT_EQ(full, "1024x768") << "the full screen covers the display, also without a window manager";
    EXPECT_EQ(back, "800x600");

    // The keyboard was the game's from the start: Escape brought up the exit question.
    EXPECT_NE(window.work.Read("out.txt").find("exitdialog=1"), std::string::npos);
    const auto pictures = std::filesystem::path(window.home.Path()) / "Pictures";
    ASSERT_TRUE(std::filesystem::is_directory(pictures));
    const auto shot = std::filesystem::directory_iterator(pictures)->path();
    EXPECT_EQ(shot.extension(), ".png");
    EXPECT_NE(window.work.Read("err.txt").find("screenshot saved as " + shot.string()), std::string::npos);

    // The game's clock stood while the window was away: the script's wait took the three seconds longer,
    // the frame counter counted only the six seconds of play, and the sound stopped.
    EXPECT_GE((secondDumpAt - awayAt) / 1'000'000, 3000);
    const std::vector<int> frames = window.Frames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_LE(frames[1] - frames[0], 6000 / 50 + 5);
    EXPECT_GE(LongestSilenceWithin(window.work.Read("sound.raw")), 2.5);
}

TEST(RealWindow, TheSecondPressOfADoubleClickThatChangedTheScreenIsDropped) {
    if (!HaveXvfbAndXdotool()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    // The first press leaves the title for the hall; the second would open the tool room's door there.
    const std::string script = "wait 2500\nclick 290 300\nwait 150\nclick 290 300\nwait 7000\ndump\nclose\n";
    struct Case {
        const char* options;
        const char* screen;
    };
    for (const Case& c : {Case{"--skip-dialogs", "screen=floor1hall1 "},
                          Case{"--skip-dialogs --double-click 0", "screen=emptyroom1 "}}) {
        RealWindow window;
        window.Run(script, "", c.options);
        EXPECT_NE(window.work.Read("out.txt").find(c.screen), std::string::npos)
            << c.options << "\n"
            << window.work.Read("out.txt").substr(0, 300);
    }
}

// Whatever the running game shows, a second start says so, ends with status 1 and brings that window
// forward with the keyboard: the game, the prompt (beside the start window's character), a dialog or a
// stage of the photo wizard.
TEST(RealWindow, ASecondStartSaysSoAndBringsForwardWhatTheGameShows) {
    if (!HaveXvfbAndXdotool()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    const struct Case {
        const char* options;
        const char* script;
        const char* window;
    } cases[] = {
        {"--skip-dialogs", "", "Dravenly 1.0"},
        {"", "", "PellavanPrompt"},
        {"", "ui PellavanPrompt options\n", "frmOptionsMenu"},
        {"", "ui PellavanPrompt photo\n", "frmSelectPicture"},
    };
    // The window is taken away, then the second start; the driver prints how many such windows are shown
    // before and after it, its exit status, and the window that has the keyboard in the end.
    const std::string driver = R"sh(X=$(xdotool search --onlyvisible --name "$N")
xdotool windowunmap $X; sleep 0.5
xdotool search --onlyvisible --name "$N" | wc -l
second
for i in $(seq 100); do
  visible=$(xdotool search --onlyvisible --name "$N" | wc -l); [ $visible -ge 1 ] && break; sleep 0.1
done
echo $visible; sleep 0.3; xdotool getwindowfocus getwindowname
kill -TERM $p
)sh";
    for (const Case& c : cases) {
        RealWindow window;
        window.Run(std::string("wait 1000\n") + c.script + "dump\nwait 30000\n",
                   std::string("N='^") + c.window + "$'\n" + driver, c.options);
        EXPECT_EQ(window.work.Read("driver.txt"), std::string("0\n1\n1\n") + c.window + "\n")
            << c.window << "\n"
            << window.work.Read("second.txt");
        const std::string said = window.bin.Read("zenity.log");
        EXPECT_EQ(said, "Another version of Pellavan is already running\n") << c.window;
        EXPECT_EQ(window.work.Read("status.txt"), "0\n") << c.window;
    }
}

// On a desktop with a task bar a minimised dialog has its entry there, from which it comes back; a second
// start brings it back too.
TEST(RealWindow, AMinimisedDialogComesBackFromTheTaskBarAndOnASecondStart) {
    if (!HaveXvfbAndXdotool() || Shell("command -v jwm >/dev/null 2>&1 && command -v xprop >/dev/null 2>&1"))
        GTEST_SKIP() << "Xvfb, xdotool, jwm or xprop is not installed";
    // Minimised by its own button; back as a task bar brings it; minimised again; back by a second start.
    const std::string driver = R"sh(P=$(xdotool search --name '^PellavanPrompt$')
shown() { xwininfo -id $P | sed -n 's/.*Map State: //p'; }
sleep 0.5; echo "minimised $(shown) $(xprop -id $P _NET_WM_STATE)"
echo "listed $(xprop -root _NET_CLIENT_LIST | grep -ci "$(printf '0x%x' $P)")"
xdotool windowactivate --sync $P; sleep 0.3
echo "from the task bar $(shown)"
xdotool windowminimize --sync $P; sleep 0.3
echo "minimised again $(shown) second start $(second)"
for i in $(seq 50); do [ "$(shown)" = IsViewable ] && break; sleep 0.1; done
sleep 0.3; echo "after the second start $(shown) $(xdotool getactivewindow getwindowname)"
kill -TERM $p
)sh";
    RealWindow window(true);
    window.Run("wait 1000\nui PellavanPrompt minimise\ndump\nwait 30000\n", driver, "");
    std::istringstream printed(window.work.Read("driver.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(printed, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 5u) << window.work.Read("driver.txt");
    EXPECT_EQ(lines[0].rfind("minimised IsUnMapped ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("_NET_WM_STATE_HIDDEN"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("SKIP_TASKBAR"), std::string::npos) << "the task bar lists it: " << lines[0];
    EXPECT_EQ(lines[1], "listed 1");
    EXPECT_EQ(lines[2], "from the task bar IsViewable");
    EXPECT_EQ(lines[3], "minimised again IsUnMapped second start 1");
    EXPECT_EQ(lines[4], "after the second start IsViewable PellavanPrompt");
    EXPECT_EQ(window.work.Read("status.txt"), "0\n");
}

}  // namespace
}  // namespace pellavan
