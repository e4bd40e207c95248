#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "support/test_game.h"

namespace pellavan {
namespace {

using testing::TempFolder;

int Shell(const std::string& command) {
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

bool HaveXvfbAndXdotool() {
    return Shell("command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") == 0;
}

// The demo in a real window on a virtual X display without a window manager. The game plays `script` in
// real time while `driver` (a shell snippet) acts from outside; the driver has $p (the game), $W (the game's
// window once the first dump is out) and `dumps N` (waits until N dumps are out). Sound goes to a file
// through SDL's disk driver.
struct RealWindow {
    TempFolder work, game, home, bin;

    RealWindow() {
        game.CopyDemoGame();
        // A stand-in for the desktop's dialog program notes each box's text and closes it.
        bin.Write("zenity",
                  "#!/bin/sh\nfor a; do case \"$a\" in --text=*) echo \"${a#--text=}\" >>\"$0.log\";; esac; "
                  "done\nexit 0\n");
        Shell("chmod +x " + bin.Path() + "/zenity");
    }

    void Run(const std::string& script, const std::string& driver, const std::string& options = "") {
        work.Write("script.txt", script);
        work.Write("driver.sh",
                   "dumps() { until [ \"$(grep -c '^== logic' out.txt)\" -ge $1 ]; do sleep 0.1; done; }\n"
                   "dumps 1\nW=$(xdotool search --onlyvisible --name '^Dravenly' | head -1)\n" +
                       driver);
        const std::string game_ = std::string(PELLAVAN_BINARY) + " --windowed --skip-dialogs --game-dir " +
                                  game.Path() + " " + options + " --script script.txt";
        work.Write(
            "run.sh",
            "cd " + work.Path() + " && export ASAN_OPTIONS=detect_leaks=0 HOME=" + home.Path() +
                " PATH=" + bin.Path() + ":$PATH SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + work.Path() +
                "/sound.raw; unset SDL_VIDEODRIVER\n"
                "Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>display.txt 2>/dev/null & x=$!\n"
                "while [ ! -s display.txt ]; do sleep 0.1; done; export DISPLAY=:$(cat display.txt)\n"
                // The output files exist before the driver starts, so its first look never misses them.
                ": >out.txt; : >err.txt\ntimeout -s KILL 60 " +
                game_ +
                " >out.txt 2>err.txt & p=$!; export p\n"
                "timeout 60 sh -c '. ./driver.sh' >driver.txt 2>&1\n"
                "wait $p; echo $? >status.txt; kill $x 2>/dev/null; wait\n");
        Shell("sh " + work.Path() + "/run.sh");
    }

    // The dumps' "frames=" counts, in order.
    std::vector<int> Frames() const {
        std::vector<int> frames;
        std::istringstream out(work.Read("out.txt"));
        for (std::string line; std::getline(out, line);) {
            const auto at = line.find(" frames=");
            if (line.rfind("screen=", 0) == 0 && at != std::string::npos)
                frames.push_back(std::stoi(line.substr(at + 8)));
        }
        return frames;
    }
};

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
    for (const Case& c : {Case{"", "screen=floor1hall1 "}, Case{"--double-click 0", "screen=emptyroom1 "}}) {
        RealWindow window;
        window.Run(script, "", c.options);
        EXPECT_NE(window.work.Read("out.txt").find(c.screen), std::string::npos)
            << c.options << "\n"
            << window.work.Read("out.txt").substr(0, 300);
    }
}

TEST(RealWindow, ASecondStartSaysSoAndBringsTheRunningGameForward) {
    if (!HaveXvfbAndXdotool()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    RealWindow window;
    window.Run(
        "wait 1000\ndump\nwait 30000\n",
        "xdotool windowunmap $W; sleep 0.5\n"
        "xdotool search --onlyvisible --name '^Dravenly' | wc -l\n" +
            std::string(PELLAVAN_BINARY) + " --windowed --game-dir " + window.game.Path() +
            " >second.txt 2>&1; echo $?\n"
            "for i in $(seq 100); do visible=$(xdotool search --onlyvisible --name '^Dravenly' | wc -l); "
            "[ $visible -ge 1 ] && break; sleep 0.1; done; echo $visible\n"
            "kill -TERM $p\n");
    EXPECT_EQ(window.work.Read("driver.txt"), "0\n1\n1\n") << window.work.Read("second.txt");
    EXPECT_EQ(window.bin.Read("zenity.log"), "The game is already running. It comes to the front now.\n");
    EXPECT_EQ(window.work.Read("status.txt"), "0\n");
}

}  // namespace
}  // namespace pellavan
