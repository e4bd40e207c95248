#pragma once
#include "app/command_line.h"

namespace pellavan {

// Exit statuses of the program.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

int RunHeadless(const Options& options, const std::string& gamePath);
int RunInteractive(const Options& options, const std::string& gamePath);

}  // namespace pellavan
