#pragma once
#include <string>

namespace pellavan {

// False for a folder this user cannot write, or one whose permissions give no one the right to (a game
// installed read-only stays untouched also by an administrator who plays it).
bool FolderWritable(const std::string& diskPath);

// Where the files a game writes go when its own folder cannot be written:
// $XDG_DATA_HOME/pellavan/GAME (by default ~/.local/share/pellavan/GAME), GAME being the game folder's name.
std::string UserDataFolder(const std::string& gameFolder);

// The folder the game's own files are written to: the game folder while it can be written, else its user
// data folder, made on the way.
std::string WritesFolder(const std::string& gameFolder);

}  // namespace pellavan
