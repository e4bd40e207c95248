#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/disk_calls.h"

namespace pellavan {

// An open single-byte text file. Lines are read without their end (CR LF or LF) and written with CR LF.
class TextStream {
  public:
    virtual ~TextStream() = default;
    virtual bool AtEndOfStream() const = 0;
    virtual std::string ReadLine() = 0;
    virtual std::string ReadAll() = 0;
    virtual void WriteLine(const std::string& line) = 0;
    virtual void Write(const std::string& text) = 0;
    virtual void Close() = 0;
    // Makes what was written durable on the disk; false when the disk refuses.
    virtual bool Sync() { return true; }
    // Why a write, the sync or the close failed ("" while none has). A failed stream writes nothing more.
    virtual std::string Error() const { return {}; }
};

// The line that starts at `pos` without its line end (LF, or CR LF); `pos` moves past it.
std::string NextLineOf(const std::string& content, size_t& pos);

// CreateNew makes a file that must not exist yet (the partial file of a replacement); the game never asks
// for it itself.
enum class FileMode { Read = 1, Write = 2, Append = 8, CreateNew = 16 };

// Text files past this size are refused rather than read whole.
inline constexpr size_t kLargestTextFile = 16u << 20;

// A folder paths are kept within: its absolute path without "." or "..", and the same with links resolved.
struct KeptFolder {
    std::string normal, real;
};

// Maps the game's Windows paths onto the disk. Backslashes become slashes and every component is matched
// without regard to case against its directory, so "\info\doodle.wma" finds "Info/doodle.wma".
// Once it knows the game folder (KeepWithin), a path that leaves it (or the user folder) is refused with a
// warning, as if the file were missing. No write ever goes through a symbolic link: not as the file itself,
// not as a folder on the way below the game or user folder.
class FileSystem {
  public:
    virtual ~FileSystem() = default;

    // The disk path for a Windows-style path. Components that exist in another case take the disk's case;
    // components that do not exist keep the caller's case, so new files are created as named.
    // A path the system cannot take (PATH_MAX or longer) comes back with slashes only, unmatched.
    // A path refused by the folders it is kept within comes back empty, after one warning naming it.
    std::string ToDiskPath(const std::string& path) const;
    // True for a path longer than the system takes; no file can be opened by it.
    static bool IsTooLong(const std::string& path);

    bool FileExists(const std::string& path) const;
    bool DirectoryExists(const std::string& path) const;
    // Opens a text stream; nullptr when the file cannot be opened, with the reason in `why` when given.
    // Write and Append create the file.
    std::unique_ptr<TextStream> Open(const std::string& path, FileMode mode, std::string* why = nullptr);
    // Puts a whole new file in place of `path`, so the file holds its old or its new content, never a part:
    // `write` fills a file beside it, which is synced, closed and renamed over it; then the folder is
    // synced. A file that already holds that content is left as it is. Returns "" when done, else why not;
    // on a failure before the rename the old file is untouched.
    std::string ReplaceFile(const std::string& path, const std::function<void(TextStream&)>& write);
    bool DeleteFile(const std::string& path);  // also when read-only; false when there was nothing
    // False when `from` cannot be read or `to` cannot be written, with the reason in `why` when given.
    bool CopyFile(const std::string& from, const std::string& to, std::string* why = nullptr);
    bool CreateDirectory(const std::string& path);
    // Puts `from` in place of `to` in one step, so a reader never sees half a file.
    bool Rename(const std::string& from, const std::string& to);

    // Deletes the regular files named *.new in a folder (a game path), the partial files of replacements cut
    // off by an ended run. Links and files of other users stay. Returns how many went.
    int RemoveUnfinishedWrites(const std::string& folder);

    // Forget what is known of a directory's listing; the file layer calls it for every write it makes.
    void Invalidate(const std::string& diskDirectory) const;

    // For a game folder that cannot be written: every write below `gameFolder` goes to the same place below
    // `userFolder` instead, and every read finds the user folder's file first, so the game folder's own
    // files are the starting point (an appended file starts as a copy of the game's). Both are disk paths.
    void KeepWritesIn(const std::string& gameFolder, const std::string& userFolder);
    // Every path from now on must lie within the game folder (a disk path), or the user folder once there is
    // one; reads may follow links only to files that lie within them too.
    void KeepWithin(const std::string& gameFolder);

    // The system calls writes go through from now on; the real ones unless a test puts others in.
    void UseDiskCalls(DiskCalls& calls) { calls_ = &calls; }

  protected:
    // The disk steps of writing, the seam where tests make the disk fail. Each returns or sets the reason.
    virtual std::unique_ptr<TextStream> OpenOnDisk(const std::string& diskPath, FileMode mode,
                                                   std::string& why);
    virtual std::string RenameOnDisk(const std::string& from, const std::string& to);
    virtual std::string SyncFolder(const std::string& diskDirectory);

  private:
    // The disk path a write of `path` goes to; below the user folder its folders are made on the way.
    // Empty when the write is refused, with the reason in `why`; `linkMayEnd` lets the path's last
    // component be a link (deleting or renaming a link touches only the link).
    std::string WritePath(const std::string& path, std::string& why, bool linkMayEnd = false) const;
    // Why a write to a disk path is refused: it leaves the folders, or a folder on the way is a link; "" if
    // not.
    std::string WriteRefusal(const std::string& diskPath, bool linkMayEnd) const;
    // Why a read of a disk path is refused: it leaves the folders, also through a link; "" if not.
    std::string ReadRefusal(const std::string& diskPath) const;
    KeptFolder KeptFolderAt(const std::string& folder) const;
    // The folder kept within that holds a normalized path; nullptr when none does.
    const KeptFolder* FolderHolding(const std::string& normalPath) const;
    // One warning per path and reason.
    void WarnOnce(const std::string& path, const std::string& why) const;
    // The part of a slash path below the game folder whose writes go elsewhere; "" when it is not below it.
    std::string BelowRedirectedFolder(const std::string& unified) const;
    std::string MatchOnDisk(const std::string& unified) const;
    void StartFromGameCopy(const std::string& path, const std::string& diskPath) const;
    const std::vector<std::string>& Listing(const std::string& diskDirectory, bool refresh) const;
    std::string MatchComponent(const std::string& diskDirectory, const std::string& name) const;
    void InvalidateParentOf(const std::string& diskPath) const;

    mutable std::map<std::string, std::vector<std::string>> listings_;
    std::string gameFolder_, userFolder_;
    std::vector<KeptFolder> kept_;
    mutable std::set<std::string> warned_;
    DiskCalls* calls_ = &DiskCalls::Real();
};

}  // namespace pellavan
