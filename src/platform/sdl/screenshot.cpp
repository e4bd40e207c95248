#include "platform/sdl/screenshot.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "platform/sdl/sdl_platform.h"

namespace pellavan {

namespace {

// The first line a program prints, run without a shell; "" when it cannot be run or prints nothing.
std::string FirstLineOf(const char* program, const char* argument) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string name = program, arg = argument;
    char* argv[] = {name.data(), arg.data(), nullptr};
    pid_t pid = 0;
    const bool started = posix_spawnp(&pid, program, &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    std::string output;
    char buffer[512];
    ssize_t got = 0;
    while (started && (got = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        output.append(buffer, static_cast<size_t>(got));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    if (started) ::waitpid(pid, &status, 0);
    if (!started || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return output.substr(0, output.find('\n'));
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
