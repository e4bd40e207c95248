#pragma once
#include <string>
#include <vector>

namespace pellavan {

// How a child program ended: whether it started, its wait status and what it printed.
struct ChildRun {
    bool started = false;
    int status = -1;
    std::string output;
};

// Runs `command` (found on PATH, no shell) with its standard output read into the result, and waits for it.
// With `quiet` its error output goes nowhere.
ChildRun RunChild(const std::vector<std::string>& command, bool quiet = false);

}  // namespace pellavan
