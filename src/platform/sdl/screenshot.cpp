#include "platform/sdl/screenshot.h"

#include <sys/wait.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "platform/child_process.h"
#include "platform/sdl/sdl_platform.h"

namespace pellavan {

namespace {

// The first line a program prints, run without a shell; "" when it cannot be run, fails or prints nothing.
std::string FirstLineOf(const char* program, const char* argument) {
    const ChildRun run = RunChild({program, argument});
    if (!run.started || !WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) return {};
    return run.output.substr(0, run.output.find('\n'));
}

}  // namespace

std::string PicturesFolder() {
    const char* home = std::getenv("HOME");
    const std::string homeFolder = home && *home ? home : "/tmp";
    // Without an entry of its own the tool names the home folder itself, which is no pictures folder.
    std::string named = FirstLineOf("xdg-user-dir", "PICTURES");
    while (named.size() > 1 && named.back() == '/') named.pop_back();
    if (!named.empty() && named.front() == '/' && named != homeFolder) return named;
    return homeFolder + "/Pictures";
}

std::string SaveScreenshot(const Frame& frame, const std::string& folder, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M-%S", &local);
    std::string path = folder + "/Pellavan " + stamp + ".png";
    for (int n = 2; fs::exists(path, ec); ++n)
        path = folder + "/Pellavan " + stamp + " (" + std::to_string(n) + ").png";
    return SaveFrameImage(frame, path, error) ? path : std::string();
}

}  // namespace pellavan
