#pragma once
#include <sstream>
#include <string>
#include <vector>

#include "support/test_game.h"

namespace pellavan::testing {

inline bool HaveXvfbAndXdotool() {
    return Shell("command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") == 0;
}

// The demo in a real window on a virtual X display, without a window manager unless `desktop` asks for one
// with a task bar. The game plays `script` in real time while `driver` (a shell snippet) acts from outside;
// the driver has $p (the game), $W (the game's window once the first dump is out, when the game runs by
// then), `dumps N` (waits until N dumps are out) and `second` (starts the game a second time, its output in
// second.txt, and prints its exit status). Sound goes to a file through SDL's disk driver.
struct RealWindow {
    TempFolder work, game, home, bin;
    bool desktop = false;

    explicit RealWindow(bool desktop_ = false) : desktop(desktop_) {
        game.CopyDemoGame();
        // A stand-in for the desktop's dialog program notes each box's text and closes it.
        bin.Write("zenity",
                  "#!/bin/sh\nfor a; do case \"$a\" in --text=*) echo \"${a#--text=}\" >>\"$0.log\";; esac; "
                  "done\nexit 0\n");
        Shell("chmod +x " + bin.Path() + "/zenity");
    }

    void Run(const std::string& script, const std::string& driver,
             const std::string& options = "--skip-dialogs") {
        work.Write("script.txt", script);
        work.Write("driver.sh",
                   "dumps() { until [ \"$(grep -c '^== windows' out.txt)\" -ge $1 ]; do sleep 0.1; done; }\n"
                   "second() { " +
                       std::string(PELLAVAN_BINARY) + " --windowed --game-dir " + game.Path() +
                       " >second.txt 2>&1; echo $?; }\n"
                       "dumps 1\nW=$(xdotool search --onlyvisible --name '^Dravenly' | head -1)\n" +
                       driver);
        const std::string game_ = std::string(PELLAVAN_BINARY) + " --windowed --game-dir " + game.Path() +
                                  " " + options + " --script script.txt";
        // A window manager with a task bar, as on a family's desktop, once it has taken the display.
        std::string windowManager = "wm=\n";
        if (desktop)
            windowManager =
                "HOME=" + home.Path() + " jwm >/dev/null 2>&1 & wm=$!\n" +
                "until xprop -root _NET_SUPPORTING_WM_CHECK | grep -q window; do sleep 0.1; done\n";
        work.Write(
            "run.sh",
            "cd " + work.Path() + " && export ASAN_OPTIONS=detect_leaks=0 HOME=" + home.Path() +
                " PATH=" + bin.Path() + ":$PATH SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + work.Path() +
                "/sound.raw; unset SDL_VIDEODRIVER\n"
                "Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>display.txt 2>/dev/null & x=$!\n"
                "while [ ! -s display.txt ]; do sleep 0.1; done; export DISPLAY=:$(cat display.txt)\n" +
                windowManager +
                // The output files exist before the driver starts, so its first look never misses them.
                ": >out.txt; : >err.txt\ntimeout -s KILL 60 " + game_ +
                " >out.txt 2>err.txt & p=$!; export p\n"
                "timeout 60 sh -c '. ./driver.sh' >driver.txt 2>&1\n"
                "wait $p; echo $? >status.txt; kill $wm $x 2>/dev/null; wait\n");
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

}  // namespace pellavan::testing
