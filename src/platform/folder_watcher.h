#pragma once
#include <set>
#include <string>

namespace pellavan {

// Tells when a file changes in a set of folders, through the kernel's file notifications (inotify). Folders
// are watched rather than files, because an editor that saves by writing a new file and renaming it over
// the old one would end a watch on the file itself. Hidden files and editors' backup files do not count.
class FolderWatcher {
  public:
    FolderWatcher();
    ~FolderWatcher();
    FolderWatcher(const FolderWatcher&) = delete;
    FolderWatcher& operator=(const FolderWatcher&) = delete;

    // False when the system gives no notifications; the watcher then never reports a change.
    bool Available() const { return fd_ >= 0; }
    // Watches exactly these folders (disk paths) and the folders below them, dropping every earlier watch.
    void WatchOnly(const std::set<std::string>& folders);
    // True when a file in a watched folder was written, created, moved in or removed since the last call.
    // Never waits.
    bool TakeChange();

  private:
    void WatchTree(const std::string& folder, int depth);
    void DropAll();

    int fd_ = -1;
    std::set<int> watches_;
};

}  // namespace pellavan
