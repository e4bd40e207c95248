#include "platform/folder_watcher.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace pellavan {

namespace {

// Folders below a watched one are followed this deep; a game's object folders hold one or two levels.
constexpr int kDeepestFolder = 4;

constexpr uint32_t kChanges = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE;

// Swap files, backups and other files an editor keeps beside the one it edits.
bool IsScratch(const char* name) {
    const std::string file = name;
    if (file.empty() || file[0] == '.' || file.back() == '~' || file[0] == '#') return true;
    for (const char* ending : {".swp", ".swx", ".tmp"}) {
        const std::string end = ending;
        if (file.size() >= end.size() && file.compare(file.size() - end.size(), end.size(), end) == 0)
            return true;
    }
    return false;
}

}  // namespace

FolderWatcher::FolderWatcher() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

FolderWatcher::~FolderWatcher() {
    if (fd_ >= 0) close(fd_);
}

void FolderWatcher::DropAll() {
    for (const int watch : watches_) inotify_rm_watch(fd_, watch);
    watches_.clear();
}

void FolderWatcher::WatchTree(const std::string& folder, int depth) {
    // Links are not followed: a watch never reaches outside the folders it was given through one.
    const int watch = inotify_add_watch(fd_, folder.c_str(), kChanges | IN_ONLYDIR | IN_DONT_FOLLOW);
    if (watch < 0) return;
    watches_.insert(watch);
    if (depth >= kDeepestFolder) return;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_directory(ec) && !entry.is_symlink(ec)) WatchTree(entry.path().string(), depth + 1);
    }
}

void FolderWatcher::WatchOnly(const std::set<std::string>& folders) {
    if (fd_ < 0) return;
    DropAll();
    for (const auto& folder : folders) WatchTree(folder, 0);
    // What happened before these watches belongs to the folders watched until now.
    TakeChange();
}

bool FolderWatcher::TakeChange() {
    if (fd_ < 0) return false;
    bool changed = false;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t size = read(fd_, buffer, sizeof buffer);
        if (size <= 0) break;
        for (ssize_t at = 0; at < size;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && !(event->mask & IN_ISDIR) && !IsScratch(event->name)) changed = true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return changed;
}

}  // namespace pellavan
