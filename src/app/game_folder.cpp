/*
 * Picks the game folder when none is given: the program folder if it holds "Info", otherwise an
 * installed demo game under PREFIX/share, otherwise the program folder again.
 */
#include "app/game_folder.h"

#include <filesystem>

#include "platform/file_system.h"

namespace pellavan {

std::string DefaultGameFolder(const std::string& programFolder) {
    FileSystem files;
    if (files.DirectoryExists(programFolder + "/Info")) return programFolder;
    namespace fs = std::filesystem;
    // For example, "/usr/local/bin" gives "/usr/local/share/pellavan/demo".
    const fs::path installed =
        fs::path(programFolder).parent_path() / "share" / "pellavan" / kInstalledGameName;
    // With an error code, a folder that cannot be read counts as absent instead of throwing.
    std::error_code ec;
    return fs::is_directory(installed, ec) ? installed.string() : programFolder;
}

}  // namespace pellavan
