/*
 * Turns the program's arguments into an Options value, and holds the usage text that --help
 * prints. ParseCommandLine walks the arguments once from left to right. It sets a field for each
 * flag and takes the following argument for each option that needs a value, then checks the
 * options that only make sense together. An unknown option, a missing or malformed value or a
 * forbidden combination stops the walk, fills the caller's error text and gives no options.
 */
#include "app/command_line.h"

#include <charconv>

namespace pellavan {

// The text is one literal joined from adjacent pieces and ends without a newline, so the caller
// adds its own ending.
const char* UsageText() {
    return "usage: pellavan [--game-dir DIR] [--skip-dialogs] [--windowed] [--headless] [--script FILE|-]\n"
           "                [--seed N] [--record FILE] [--backend directdraw|gdi|direct3d]\n"
           "                [--whole-scaling] [--double-click MS] [--watch] [--captions] [--keys]\n"
           "                [--scan SECONDS]\n"
           "       pellavan --check [--json] [--game-dir DIR]\n"
           "       pellavan --help\n"
           "\n"
           "  --game-dir DIR     the game folder (default: the folder of the program; for an installed\n"
           "                     program, PREFIX/share/pellavan/demo)\n"
           "  --skip-dialogs     start the game at once, without the start window and its questions\n"
           "  --windowed         play in a window instead of on the full screen\n"
           "  --whole-scaling    grow the picture only by whole multiples (sharp pixels, wider black bars)\n"
           "  --double-click MS  a click this soon after one that changed the screen is the rest of a\n"
           "                     double-click and does nothing (default 400; 0 keeps every click)\n"
           "  --headless         no window and no sound, on a virtual clock; needs --script\n"
           "  --script FILE|-    run the commands of FILE (- for standard input): wait, move, click, key,\n"
           "                     pad, touch, send, dump, shot, close, ui, uiclick, reload\n"
           "  --seed N           use N wherever the game would seed its random numbers from the clock\n"
           "  --record FILE      write this run's mouse and keys as a script that replays it\n"
           "  --backend NAME     the drawing back-end: directdraw, gdi or direct3d\n"
           "  --captions         show the words of every spoken line in a band at the bottom (this run)\n"
           "  --keys             play with the keyboard: Tab and the arrows move a highlight, Space or\n"
           "                     Enter clicks it (this run)\n"
           "  --scan SECONDS     one-switch play: the highlight moves by itself every 1 to 5 seconds and\n"
           "                     Space clicks it (this run)\n"
           "  --check            check the game's data files instead of playing: every fault is printed as\n"
           "                     path:line: error|warning: text; exit status 1 when there is an error\n"
           "  --json             with --check: each fault as a JSON object a line (file, line, severity, "
           "text)\n"
           "  --watch            reload the screen shown when one of its data files, pictures or sounds\n"
           "                     changes; a fault in the new file is reported and the old screen stays\n"
           "  -h, --help         print this help\n"
           "\n"
           "In a window: Alt+Enter or F11 switches between the full screen and a window; F12 saves a\n"
           "screenshot in the pictures folder. The game pauses while its window is in the background.\n"
           "\n"
           "Exit status: 0 when the game or the script has ended, 2 for a command line or script error.";
}

std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    // Every field starts from the default in the struct, so an option left out keeps it, e.g.
    // doubleClickMs stays 400.
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as this option's value and steps `i` past it, so the loop does
        // not read it again. An empty next argument counts as missing. Any other text is taken as
        // it stands, even one that looks like an option: `--script --seed` names a script file
        // "--seed".
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = arg + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        // Returns at once, so later arguments are never read and the checks after the loop are
        // skipped: `--help --bogus` still succeeds.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            return options;
        } else if (arg == "--check") {
            options.check = true;
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--watch") {
            options.watch = true;
        } else if (arg == "--skip-dialogs") {
            options.skipDialogs = true;
        } else if (arg == "--windowed") {
            options.windowed = true;
        } else if (arg == "--whole-scaling") {
            options.wholeScaling = true;
        } else if (arg == "--double-click") {
            std::string text;
            if (!value(text)) return std::nullopt;
            // The value must be digits with nothing after them. For "400ms", parsing stops at 'm',
            // so `end` is short of the string's end and the value is refused. "-5" parses but
            // fails the sign test, and "+5" does not parse at all. 0 is accepted.
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), options.doubleClickMs);
            if (ec != std::errc() || end != text.data() + text.size() || options.doubleClickMs < 0) {
                error = "--double-click needs milliseconds, not '" + text + "'";
                return std::nullopt;
            }
        } else if (arg == "--captions") {
            options.captions = true;
        } else if (arg == "--keys") {
            options.keys = true;
        } else if (arg == "--scan") {
            std::string text;
            if (!value(text)) return std::nullopt;
            int seconds = 0;
            // Parsed into a local first, so scanSeconds stays empty unless the value passes. "3"
            // gives 3, while "0" and "6" fail the range test.
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
            if (ec != std::errc() || end != text.data() + text.size() || seconds < 1 || seconds > 5) {
                error = "--scan needs a number of seconds from 1 to 5, not '" + text + "'";
                return std::nullopt;
            }
            options.scanSeconds = seconds;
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
            // Parsing into an unsigned type refuses a leading '-', and a number beyond 64 bits
            // returns an out-of-range error, so both end in the error below.
            uint64_t seed = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
            if (ec != std::errc() || end != text.data() + text.size()) {
                error = "--seed needs a whole number, not '" + text + "'";
                return std::nullopt;
            }
            options.seed = seed;
        } else if (arg == "--backend") {
            // The value is stored before it is compared, so the error text can quote it.
            if (!value(options.backend)) return std::nullopt;
            if (options.backend != "directdraw" && options.backend != "gdi" &&
                options.backend != "direct3d") {
                error = "--backend must be directdraw, gdi or direct3d, not '" + options.backend + "'";
                return std::nullopt;
            }
        } else {
            // Any argument not matched above, including a plain word with no dashes, ends the
            // parse.
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    // These checks run only after every argument has been read, so the order of the options on the
    // command line does not change the outcome.
    if (options.check &&
        (options.headless || options.watch || !options.script.empty() || !options.record.empty())) {
        error = "--check takes no other option than --json and --game-dir";
        return std::nullopt;
    }
    // --json changes only how the check prints its findings, so on its own it is refused.
    if (options.json && !options.check) {
        error = "--json goes with --check";
        return std::nullopt;
    }
    // A headless run has no window to take input from, so the script is its only source of
    // commands.
    if (options.headless && options.script.empty()) {
        error = "--headless needs --script FILE (or - for standard input)";
        return std::nullopt;
    }
    return options;
}

}  // namespace pellavan
