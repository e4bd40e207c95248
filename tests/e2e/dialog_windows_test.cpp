#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "support/test_game.h"

namespace pellavan {
namespace {

int Shell(const std::string& command) {
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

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
               "cd " + work.Path() +
                   " && export ASAN_OPTIONS=detect_leaks=0; unset SDL_VIDEODRIVER\n"
                   "Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>display.txt 2>/dev/null & x=$!\n"
                   "while [ ! -s display.txt ]; do sleep 0.1; done; export DISPLAY=:$(cat display.txt)\n"
                   "timeout -s KILL 60 " +
                   PELLAVAN_BINARY + " --game-dir " + game.Path() +
                   " >out.txt 2>err.txt & p=$!\n"
                   "(\n" +
                   find("PellavanPrompt", "prompt.txt") +
                   "import -window root plain.png\n"
                   "set -- $(cat prompt.txt); xdotool mousemove $(($1 + 150)) $(($2 + 150)); sleep 1\n"
                   "import -window root hover.png\n"
                   "xdotool mousemove $(($1 + 150)) $(($2 + 460)) click 1\n" +
                   find("frmOptionsMenu", "options.txt") +
                   "import -window root options.png\n"
                   ") ; kill -TERM $p; wait $p; echo $? >status.txt; kill $x 2>/dev/null; wait\n");
    Shell("timeout -s KILL 90 sh " + work.Path() + "/run.sh");
    ASSERT_EQ(work.Read("status.txt"), "0\n") << work.Read("err.txt");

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
