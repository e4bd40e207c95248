#include "app/command_line.h"

#include <charconv>

namespace pellavan {

const char* UsageText() {
    return "usage: pellavan [--game-dir DIR] [--skip-dialogs] [--windowed] [--headless] [--script FILE|-]\n"
           "                [--seed N] [--record FILE] [--backend directdraw|gdi|direct3d]";
}

std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = arg + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        if (arg == "--skip-dialogs") {
            options.skipDialogs = true;
        } else if (arg == "--windowed") {
            options.windowed = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--game-dir") {
            if (!value(options.gameDir)) return std::nullopt;
        } else if (arg == "--script") {
            if (!value(options.script)) return std::nullopt;
        } else if (arg == "--record") {
            if (!value(options.record)) return std::nullopt;
        } else if (arg == "--seed") {
            std::string text;
            if (!value(text)) return std::nullopt;
            uint64_t seed = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
            if (ec != std::errc() || end != text.data() + text.size()) {
                error = "--seed needs a whole number, not '" + text + "'";
                return std::nullopt;
            }
            options.seed = seed;
        } else if (arg == "--backend") {
            if (!value(options.backend)) return std::nullopt;
            if (options.backend != "directdraw" && options.backend != "gdi" &&
                options.backend != "direct3d") {
                error = "--backend must be directdraw, gdi or direct3d, not '" + options.backend + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    if (options.headless && options.script.empty()) {
        error = "--headless needs --script FILE (or - for standard input)";
        return std::nullopt;
    }
    return options;
}

}  // namespace pellavan
