/*
 * Command-line entry for the tour: reads --game-dir, --out and an optional --seed, makes the game
 * folder an absolute path, runs PlayTour with its progress on standard output and prints the
 * contact sheet's path last. Exit code 2 means bad arguments or a missing folder, 1 means the tour
 * threw, 0 that it finished.
 */
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/tour/tour.h"
#include "platform/exit_signal.h"

namespace {

constexpr const char* kUsage =
    "usage: pellavan-tour --game-dir DIR --out DIR [--seed N]\n"
    "Plays the demo game in DIR headless from the start window to the end and writes a frame of each stop\n"
    "into the out folder's frames/ and a contact sheet of them all; prints the contact sheet's path last.\n"
    "DIR is played and written into: give it a fresh copy of the game.";

}  // namespace

int main(int argc, char** argv) {
    pellavan::TourOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last without its value falls to the unknown-or-incomplete branch.
        const bool hasValue = i + 1 < argc;
        if (arg == "--game-dir" && hasValue) {
            options.gamePath = argv[++i];
        } else if (arg == "--out" && hasValue) {
            options.outFolder = argv[++i];
        } else if (arg == "--seed" && hasValue) {
            try {
                // stoi takes a leading number, so "12abc" gives 12; a value out of int range
                // throws and is caught as well.
                options.seed = std::stoi(argv[++i]);
            } catch (const std::exception&) {
                std::cerr << "pellavan-tour: --seed wants a number\n" << kUsage << '\n';
                return 2;
            }
        } else {
            std::cerr << "pellavan-tour: unknown or incomplete option " << arg << '\n' << kUsage << '\n';
            return 2;
        }
    }
    if (options.gamePath.empty() || options.outFolder.empty()) {
        std::cerr << kUsage << '\n';
        return 2;
    }
    std::error_code ec;
    // With an error code a failure does not throw; the directory test below then reports the
    // folder.
    options.gamePath = std::filesystem::absolute(options.gamePath, ec).lexically_normal().string();
    while (options.gamePath.size() > 1 && options.gamePath.back() == '/') options.gamePath.pop_back();
    if (!std::filesystem::is_directory(options.gamePath, ec)) {
        std::cerr << "pellavan-tour: the game folder " << options.gamePath << " does not exist\n";
        return 2;
    }
    try {
        const std::string sheet = pellavan::PlayTour(options, std::cout);
        std::cout << sheet << std::endl;
    } catch (const std::exception& failure) {
        // Flushing first puts the progress written so far ahead of the error message.
        std::cout.flush();
        std::cerr << "pellavan-tour: the tour stopped: " << failure.what() << '\n';
        return 1;
    } catch (const pellavan::ExitSignal&) {
        std::cout.flush();
        std::cerr << "pellavan-tour: the game ended before the tour did\n";
        return 1;
    }
    return 0;
}
