#include "platform/user_data_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace pellavan {

bool FolderWritable(const std::string& diskPath) {
    struct stat info {};
    if (::stat(diskPath.c_str(), &info) != 0) return false;
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(diskPath.c_str(), W_OK) == 0;
}

std::string UserDataFolder(const std::string& gameFolder) {
    namespace fs = std::filesystem;
    // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    fs::path base;
    if (dataHome && *dataHome == '/') {
        base = dataHome;
    } else {
        const char* home = std::getenv("HOME");
        base = fs::path(home && *home ? home : "/tmp") / ".local" / "share";
    }
    // The name of the folder itself, so "demo/Info/.." is "demo" and never "..", which would leave the base.
    std::error_code ec;
    std::string folder = fs::absolute(gameFolder, ec).lexically_normal().string();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    const std::string name = fs::path(folder).filename().string();
    return (base / "pellavan" / (name.empty() ? "game" : name)).string();
}

std::string WritesFolder(const std::string& gameFolder) {
    if (FolderWritable(gameFolder)) return gameFolder;
    const std::string folder = UserDataFolder(gameFolder);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

}  // namespace pellavan
