#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "e2e/real_window.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

using testing::Shell;

struct Pixel {
    int r = -1, g = -1, b = -1;
};

// The colour at (x, y) of a screenshot, read by ImageMagick.
Pixel PixelAt(const std::string& png, int x, int y) {
    const std::string command = "convert " + png + " -format '%[fx:int(255*p{" + std::to_string(x) + "," +
                                std::to_string(y) + "}.r)],%[fx:int(255*p{" + std::to_string(x) + "," +
                                std::to_string(y) + "}.g)],%[fx:int(255*p{" + std::to_string(x) + "," +
                                std::to_string(y) + "}.b)]' info: 2>/dev/null";
    Pixel pixel;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        if (std::fscanf(pipe, "%d,%d,%d", &pixel.r, &pixel.g, &pixel.b) != 3) pixel = Pixel{};
        pclose(pipe);
    }
    return pixel;
}

bool Near(Pixel pixel, int r, int g, int b) {
    return std::abs(pixel.r - r) <= 8 && std::abs(pixel.g - g) <= 8 && std::abs(pixel.b - b) <= 8;
}

// "X Y W H" of a window found by its exact name, from a file the run wrote.
struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};
Geometry ReadGeometry(const std::string& text) {
    Geometry g;
    std::istringstream(text) >> g.x >> g.y >> g.width >> g.height;
    return g;
}

// The pixels of a screenshot's rectangle, as one ImageMagick signature.
std::string SignatureOf(const std::string& png, const Geometry& g) {
    const std::string command = "convert " + png + " -crop " + std::to_string(g.width) + "x" +
                                std::to_string(g.height) + "+" + std::to_string(g.x) + "+" +
                                std::to_string(g.y) + " +repage -format '%#' info: 2>/dev/null";
    std::string signature;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[128];
        while (std::fgets(buffer, sizeof buffer, pipe)) signature += buffer;
        pclose(pipe);
    }
    return signature;
}

// A shell function `start` and its call: a virtual display ($x, $DISPLAY) and on it `game` ($p), whose
// output goes to out.txt and err.txt, until its window `first` shows. A start whose window has not shown
// within 40 s is tried once more on a new display; steps.txt says why, and whether the display answered.
std::string StartOnOwnDisplay(const std::string& game, const std::string& first) {
    return "start() {\n"
           "  rm -f display.txt\n"
           "  Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>display.txt 2>/dev/null & x=$!\n"
           "  while [ ! -s display.txt ]; do sleep 0.1; done; export DISPLAY=:$(cat display.txt)\n"
           "  " +
           game +
           " >out.txt 2>>err.txt & p=$!\n"
           "  for i in $(seq 200); do\n"
           "    xdotool search --onlyvisible --name '^" +
           first +
           "$' >/dev/null 2>&1 && return 0\n"
           "    kill -0 $p 2>/dev/null || break; sleep 0.2\n"
           "  done\n"
           "  echo \"no " +
           first +
           " on $DISPLAY: the game $(kill -0 $p 2>/dev/null && echo ran || echo had ended), the display "
           "$(xdotool getdisplaygeometry >/dev/null 2>&1 && echo answered || echo did not answer)\" "
           ">>steps.txt\n"
           "  kill -KILL $p 2>/dev/null; wait $p; kill $x; wait $x; return 1\n"
           "}\n"
           "start || start || exit 1\n";
}

// Shots taken while the chooser is open, some seconds of them: a loaded machine may draw few frames a second.
constexpr int kOpenShots = 12;

// While the desktop's file chooser is open the start windows go on: the character keeps waving, the photo
// stage is drawn again when it comes back on the screen, and a click on the stage does nothing, neither then
// nor once the chooser has closed. The chooser was told to stay above the stage, and its answer is shown.
TEST(DialogWindows, TheStartWindowsGoOnWhileTheFileChooserIsOpen) {
    if (Shell("command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1 && command -v convert "
              ">/dev/null 2>&1 && command -v import >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "Xvfb, xdotool or ImageMagick is not installed";
    testing::TempFolder game;
    game.CopyDemoGame();
    testing::TempFolder work;
    const std::string w = work.Path();
    // A chooser that answers with a red photo once the test lets it.
    work.Write("bin/zenity", "#!/bin/sh\nprintf '%s\\n' \"$@\" >" + w + "/args.txt\n: >" + w +
                                 "/started\nfor i in $(seq 300); do [ -e " + w +
                                 "/release ] && break; sleep 0.1; done\n: >" + w + "/answered\necho " + w +
                                 "/photo.bmp\n");
    const std::string geometry = "eval $(xdotool getwindowgeometry --shell $id); echo $X $Y $WIDTH $HEIGHT";
    auto find = [&](const char* name, const char* file) {
        return std::string("echo waiting for ") + name +
               " >>steps.txt; id=''; until [ -n \"$id\" ]; do sleep 0.2; id=$(xdotool search --onlyvisible "
               "--name '^" +
               name + "$' | head -1); done; sleep 1; " + geometry + " >" + file + "\n";
    };
    work.Write(
        "run.sh",
        "cd " + w +
            " && export ASAN_OPTIONS=detect_leaks=0; unset SDL_VIDEODRIVER\n"
            "chmod +x bin/zenity; convert -size 64x48 xc:'#FF0000' BMP3:photo.bmp\n" +
            StartOnOwnDisplay("PATH=" + w + "/bin:$PATH timeout -s KILL 100 " + PELLAVAN_BINARY +
                                  " --game-dir " + game.Path(),
                              "PellavanPrompt") +
            "(\n" + find("PellavanPrompt", "prompt.txt") +
            "set -- $(cat prompt.txt); xdotool mousemove $(($1 + 200)) $(($2 + 360)) click 1\n" +
            find("frmSelectPicture", "stage.txt") + "echo $id >stageid.txt\n" +
            find("RoleModel", "role.txt") +
            "import -window root before.png\n"
            "set -- $(cat stage.txt); xdotool mousemove $(($1 + 190)) $(($2 + 110)) click 1\n"
            "echo waiting for started >>steps.txt; until [ -e started ]; do sleep 0.1; done; sleep 0.5\n"
            "for i in $(seq " +
            std::to_string(kOpenShots) +
            "); do import -window root open$i.png; sleep 0.4; done\n"
            "xdotool mousemove $(($1 + 110)) $(($2 + 310)) click 1; sleep 0.5\n"
            "xdotool windowunmap --sync $(cat stageid.txt); xdotool windowmap --sync $(cat stageid.txt)\n"
            "sleep 1; import -window root back.png; : >release\n"
            "echo waiting for answered >>steps.txt; until [ -e answered ]; do sleep 0.1; done; sleep 2; "
            "import -window root answered.png\n"
            "xdotool search --onlyvisible --name '^frmSelectPicture$' >stage-after.txt\n"
            "xdotool search --onlyvisible --name '^PellavanPrompt$' >prompt-after.txt\n"
            ") ; kill -TERM $p; wait $p; echo $? >status.txt; kill $x 2>/dev/null; wait\n");
    Shell("timeout -s KILL 240 sh " + w + "/run.sh");
    ASSERT_EQ(work.Read("status.txt"), "0\n") << "stopped " << work.Read("steps.txt") << work.Read("err.txt");

    const std::string stageId = work.Read("stageid.txt").substr(0, work.Read("stageid.txt").find('\n'));
    EXPECT_NE(work.Read("args.txt").find("\n--attach=" + stageId + "\n"), std::string::npos)
        << work.Read("args.txt");
    const Geometry role = ReadGeometry(work.Read("role.txt"));
    std::vector<std::string> signatures;
    for (int i = 1; i <= kOpenShots; ++i) {
        const std::string signature = SignatureOf(w + "/open" + std::to_string(i) + ".png", role);
        if (std::find(signatures.begin(), signatures.end(), signature) == signatures.end())
            signatures.push_back(signature);
    }
    EXPECT_GE(signatures.size(), 2u) << "the character stood still while the chooser was open";

    const Geometry stage = ReadGeometry(work.Read("stage.txt"));
    EXPECT_EQ(stage.width, 378);
    // Back on the screen, the stage shows its frame and its back and next buttons as before.
    for (const auto& [x, y] : {std::pair{1, 1}, std::pair{100, 310}, std::pair{280, 310}}) {
        const Pixel before = PixelAt(w + "/before.png", stage.x + x, stage.y + y);
        EXPECT_FALSE(Near(before, 0, 0, 0)) << x << "," << y;
        EXPECT_TRUE(Near(PixelAt(w + "/back.png", stage.x + x, stage.y + y), before.r, before.g, before.b))
            << x << "," << y;
    }

    EXPECT_NE(work.Read("stage-after.txt"), "") << "the click on back went through";
    EXPECT_EQ(work.Read("prompt-after.txt"), "");
    EXPECT_TRUE(Near(PixelAt(w + "/answered.png", stage.x + 190, stage.y + 220), 255, 0, 0)) << "the preview";
}

// The photo button acts on the press, so the prompt is gone before the button comes up again. Released over
// the bare desktop, that release reaches no window of the game; the stage's first click must still count.
TEST(DialogWindows, APressThatHidesItsWindowLeavesTheNextClickWhole) {
    if (!testing::HaveXvfbAndXdotool()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    testing::TempFolder game;
    game.CopyDemoGame();
    testing::TempFolder work;
    work.Write("run.sh",
               "cd " + work.Path() + " && export ASAN_OPTIONS=detect_leaks=0; unset SDL_VIDEODRIVER\n" +
                   StartOnOwnDisplay(
                       std::string("timeout -s KILL 60 ") + PELLAVAN_BINARY + " --game-dir " + game.Path(),
                       "PellavanPrompt") +
                   "win() { echo waiting for $1 >>steps.txt; id=''; until [ -n \"$id\" ]; do sleep 0.2; "
                   "id=$(xdotool search --onlyvisible --name \"^$1\\$\" | head -1); done; sleep 1; "
                   "eval $(xdotool getwindowgeometry --shell $id); }\n"
                   "(\n"
                   "win PellavanPrompt; xdotool mousemove $((X + 200)) $((Y + 360)) mousedown 1\n"
                   "win frmSelectPicture; xdotool mousemove 2 2 sleep 0.5 mouseup 1 sleep 1\n"
                   "xdotool mousemove $((X + 100)) $((Y + 310)) click 1\n"
                   "for i in $(seq 50); do xdotool search --onlyvisible --name '^PellavanPrompt$' && break; "
                   "sleep 0.2; done >prompt-back.txt\n"
                   ") ; kill -TERM $p; wait $p; echo $? >status.txt; kill $x 2>/dev/null; wait\n");
    Shell("timeout -s KILL 150 sh " + work.Path() + "/run.sh");
    ASSERT_EQ(work.Read("status.txt"), "0\n") << "stopped " << work.Read("steps.txt") << work.Read("err.txt");
    EXPECT_NE(work.Read("prompt-back.txt"), "") << "the click on back was lost";
}

// The start windows on a virtual X display: the prompt is shot as it opens, with the mouse over play, and
// the options dialog after a click on the options button.
TEST(DialogWindows, ThePromptAndTheOptionsDrawTheirFramesAndHoverPictures) {
    if (Shell("command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1 && command -v convert "
              ">/dev/null 2>&1 && command -v import >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "Xvfb, xdotool or ImageMagick is not installed";
    testing::TempFolder game;
    game.CopyDemoGame();
    testing::TempFolder work;
    const std::string geometry = "eval $(xdotool getwindowgeometry --shell $id); echo $X $Y $WIDTH $HEIGHT";
    auto find = [&](const char* name, const char* file) {
        return std::string(
                   "id=''; until [ -n \"$id\" ]; do sleep 0.2; id=$(xdotool search --onlyvisible --name '^") +
               name + "$' | head -1); done; sleep 1; " + geometry + " >" + file + "\n";
    };
    work.Write("run.sh",
               "cd " + work.Path() + " && export ASAN_OPTIONS=detect_leaks=0; unset SDL_VIDEODRIVER\n" +
                   StartOnOwnDisplay(
                       std::string("timeout -s KILL 60 ") + PELLAVAN_BINARY + " --game-dir " + game.Path(),
                       "PellavanPrompt") +
                   "(\n" + find("PellavanPrompt", "prompt.txt") +
                   "import -window root plain.png\n"
                   "set -- $(cat prompt.txt); xdotool mousemove $(($1 + 150)) $(($2 + 150)); sleep 1\n"
                   "import -window root hover.png\n"
                   "xdotool mousemove $(($1 + 150)) $(($2 + 460)) click 1\n" +
                   find("frmOptionsMenu", "options.txt") +
                   "import -window root options.png\n"
                   ") ; kill -TERM $p; wait $p; echo $? >status.txt; kill $x 2>/dev/null; wait\n");
    Shell("timeout -s KILL 150 sh " + work.Path() + "/run.sh");
    ASSERT_EQ(work.Read("status.txt"), "0\n") << "stopped " << work.Read("steps.txt") << work.Read("err.txt");

    const Geometry prompt = ReadGeometry(work.Read("prompt.txt"));
    EXPECT_EQ(prompt.width, 411);
    EXPECT_EQ(prompt.height, 556);
    const std::string plain = work.Path() + "/plain.png";
    const int px = prompt.x, py = prompt.y;
    EXPECT_TRUE(Near(PixelAt(plain, px + 1, py + 1), 192, 192, 192));
    EXPECT_TRUE(Near(PixelAt(plain, px + 3, py + 100), 224, 224, 224));
    EXPECT_TRUE(Near(PixelAt(plain, px + 410, py + 100), 64, 64, 64));
    EXPECT_TRUE(Near(PixelAt(plain, px + 100, py + 552), 128, 128, 128));
    EXPECT_TRUE(Near(PixelAt(plain, px + 20, py + 250), 128, 255, 128)) << "the prompt's background";
    // Left of the prompt stands the character, whose grey surroundings are not part of its window.
    EXPECT_FALSE(Near(PixelAt(plain, px - 258, py + 1), 200, 200, 200));
    EXPECT_TRUE(Near(PixelAt(plain, px - 258, py + 1), 0, 0, 0)) << "the desktop shows through";
    EXPECT_FALSE(Near(PixelAt(plain, px - 130, py + 200), 0, 0, 0)) << "the character's coat";
    // The play button's navy outline, and with the mouse over it the hover picture's, a pixel further on.
    EXPECT_TRUE(Near(PixelAt(plain, px + 72, py + 152), 128, 255, 128));
    EXPECT_TRUE(Near(PixelAt(plain, px + 73, py + 152), 0, 0, 128));
    const std::string hover = work.Path() + "/hover.png";
    EXPECT_TRUE(Near(PixelAt(hover, px + 73, py + 152), 128, 255, 128));
    EXPECT_TRUE(Near(PixelAt(hover, px + 74, py + 152), 255, 235, 59));

    const Geometry options = ReadGeometry(work.Read("options.txt"));
    EXPECT_EQ(options.width, 411);
    EXPECT_EQ(options.height, 484);
    const std::string shot = work.Path() + "/options.png";
    EXPECT_TRUE(Near(PixelAt(shot, options.x + 20, options.y + 200), 255, 192, 128));
    EXPECT_TRUE(Near(PixelAt(shot, options.x + 1, options.y + 483), 64, 64, 64));
}

}  // namespace
}  // namespace pellavan
