#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pellavan {

struct Options {
    std::string gameDir;  // empty: the folder of the program file
    bool skipDialogs = false;
    bool windowed = false;
    bool wholeScaling = false;  // the picture grows only by whole multiples
    int doubleClickMs = 400;    // a press this soon after one that changed the screen is dropped
    bool headless = false;
    std::string script;  // file name, "-" for standard input, empty for none
    std::optional<uint64_t> seed;
    std::string record;
    std::string backend;  // directdraw, gdi, direct3d or empty
    bool help = false;    // print the usage and end
    bool check = false;   // check the game's content instead of playing it
    bool json = false;    // the check's findings as JSON lines
    bool watch = false;   // reload the current screen when one of its files changes
    // Access for this run, over what Access.txt says: captions, keyboard access, scanning every N seconds.
    bool captions = false;
    bool keys = false;
    std::optional<int> scanSeconds;
};

// Parses the arguments after the program name; on an error returns nothing and fills `error`.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
// The usage with every option, as --help prints it.
const char* UsageText();

}  // namespace pellavan
