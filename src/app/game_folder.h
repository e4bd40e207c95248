#pragma once
#include <string>

namespace pellavan {

// The name of the folder below PREFIX/share/pellavan that an installed program plays.
inline constexpr const char* kInstalledGameName = "demo";

// The game folder when the command line names none: the folder of the program file when it holds the
// game's "Info" folder; for a program installed in PREFIX/bin, the game installed beside it in
// PREFIX/share/pellavan/demo.
std::string DefaultGameFolder(const std::string& programFolder);

}  // namespace pellavan
