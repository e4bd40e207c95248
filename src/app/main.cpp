/*
 * Entry point. It parses the arguments and prints usage on an error or for --help. It then finds
 * and checks the game folder, and runs the content check, a headless run or an interactive run.
 */
#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "app/command_line.h"
#include "app/content_check.h"
#include "app/game_folder.h"
#include "app/game_runner.h"
#include "platform/heap_settings.h"

namespace {

// The game folder beside the program file unless the command line names one.
std::string GameFolder(const pellavan::Options& options) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!options.gameDir.empty()) return fs::absolute(options.gameDir, ec).lexically_normal().string();
    // On Linux /proc/self/exe links to the running program. If that link cannot be read, the
    // current folder is used as the base instead.
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    return pellavan::DefaultGameFolder(ec ? fs::current_path(ec).string() : program.parent_path().string());
}

}  // namespace

int main(int argc, char** argv) {
    pellavan::KeepLargeBlocksOutOfTheHeap();
    std::string error;
    const auto options = pellavan::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "pellavan: " << error << '\n' << pellavan::UsageText() << '\n';
        return pellavan::kExitUsage;
    }
    if (options->help) {
        std::cout << pellavan::UsageText() << '\n';
        return pellavan::kExitOk;
    }
    // The next line trims trailing slashes but keeps a lone "/". For example, "/games/x//" becomes
    // "/games/x".
    std::string gamePath = GameFolder(*options);
    while (gamePath.size() > 1 && gamePath.back() == '/') gamePath.pop_back();
    std::error_code ec;
    // A missing folder and a folder whose status cannot be read both end with the usage exit. ec
    // decides which message is printed.
    if (!std::filesystem::is_directory(gamePath, ec)) {
        std::cerr << "pellavan: the game folder " << gamePath
                  << (ec ? " cannot be used: " + ec.message() : std::string(" does not exist")) << '\n';
        return pellavan::kExitUsage;
    }
    // --check takes precedence over --headless, and its result becomes the exit status.
    if (options->check)
        return pellavan::RunContentCheck(
            gamePath, std::cout, options->json ? pellavan::CheckFormat::Json : pellavan::CheckFormat::Text);
    return options->headless ? pellavan::RunHeadless(*options, gamePath)
                             : pellavan::RunInteractive(*options, gamePath);
}
