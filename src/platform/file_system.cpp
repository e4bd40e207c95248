#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <filesystem>

#include "platform/disk_calls.h"
#include "platform/platform_warnings.h"
#include "platform/text_compare.h"

namespace pellavan {

namespace {

// A write-only stream that keeps what is written, to be compared before it goes to the disk.
class TextCollector final : public TextStream {
  public:
    bool AtEndOfStream() const override { return true; }
    std::string ReadLine() override { return {}; }
    std::string ReadAll() override { return {}; }
    void WriteLine(const std::string& line) override { text_ += line + "\r\n"; }
    void Write(const std::string& text) override { text_ += text; }
    void Close() override {}
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
};

}  // namespace

std::string NextLineOf(const std::string& content, size_t& pos) {
    size_t end = content.find('\n', pos);
    if (end == std::string::npos) end = content.size();
    std::string line = content.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}
namespace fs = std::filesystem;

namespace {

constexpr const char* kIsALink = "it is a symbolic link";

// The whole of an open regular file no larger than kLargestTextFile into `content`; "" when done, else why
// not.
std::string ReadWhole(int fd, std::string& content) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return std::strerror(errno);
    if (S_ISDIR(info.st_mode)) return std::strerror(EISDIR);
    if (!S_ISREG(info.st_mode)) return "it is not a regular file";
    const std::string tooLarge =
        "it is larger than the " + std::to_string(kLargestTextFile >> 20) + " MB a text file may have";
    if (static_cast<uint64_t>(info.st_size) > kLargestTextFile) return tooLarge;
    content.resize(static_cast<size_t>(info.st_size));
    size_t got = 0;
    // One byte more than the size said, so a file that grew meanwhile is still read whole or refused.
    for (;;) {
        if (got == content.size()) content.resize(std::min(kLargestTextFile + 1, got + 4096));
        const ssize_t n = ::read(fd, content.data() + got, content.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::strerror(errno);
        got += static_cast<size_t>(n);
        if (n == 0 || got > kLargestTextFile) break;
    }
    if (got > kLargestTextFile) return tooLarge;
    content.resize(got);
    return {};
}

class FileTextStream final : public TextStream {
  public:
    // Reading streams hold the whole file: game text files are small and read once. A file past
    // kLargestTextFile, or one that is no regular file (a pipe would never end), is refused with a warning.
    static std::unique_ptr<TextStream> OpenForReading(const std::string& diskPath, std::string& why) {
        const int fd = ::open(diskPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            why = std::strerror(errno);
            return nullptr;
        }
        auto stream = std::make_unique<FileTextStream>();
        why = ReadWhole(fd, stream->content_);
        ::close(fd);
        if (why.empty()) return stream;
        if (why != std::strerror(EISDIR)) PlatformFileWarning(diskPath, why + "; it is not read");
        return nullptr;
    }
    // Writing goes straight to the file descriptor, so every failure is seen with its reason and a killed
    // run keeps what was written. It never goes through a link as the file itself (O_NOFOLLOW), and
    // CreateNew takes no file that exists (O_EXCL), so nothing planted in its place is written.
    static std::unique_ptr<TextStream> OpenForWriting(const std::string& diskPath, FileMode mode,
                                                      std::string& why, DiskCalls& calls) {
        int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
        flags |= mode == FileMode::Append ? O_APPEND : mode == FileMode::CreateNew ? O_EXCL : O_TRUNC;
        const int fd = calls.Open(diskPath.c_str(), flags, 0666);
        if (fd < 0) {
            why = errno == ELOOP ? std::string(kIsALink) : std::strerror(errno);
            return nullptr;
        }
        auto stream = std::make_unique<FileTextStream>(calls);
        stream->fd_ = fd;
        return stream;
    }
    explicit FileTextStream(DiskCalls& calls = DiskCalls::Real()) : calls_(calls) {}
    ~FileTextStream() override {
        if (fd_ >= 0) calls_.Close(fd_);
    }

    bool AtEndOfStream() const override { return fd_ >= 0 || pos_ >= content_.size(); }
    std::string ReadLine() override {
        if (AtEndOfStream()) return {};
        return NextLineOf(content_, pos_);
    }
    std::string ReadAll() override {
        if (AtEndOfStream()) return {};
        std::string rest = content_.substr(pos_);
        pos_ = content_.size();
        return rest;
    }
    void WriteLine(const std::string& line) override { Write(line + "\r\n"); }
    void Write(const std::string& text) override {
        const char* data = text.data();
        size_t left = text.size();
        while (fd_ >= 0 && error_.empty() && left > 0) {
            const ssize_t written = calls_.Write(fd_, data, left);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) {
                Fail(written < 0 ? errno : ENOSPC);
                return;
            }
            data += written;
            left -= static_cast<size_t>(written);
        }
    }
    bool Sync() override {
        if (fd_ >= 0 && error_.empty() && calls_.Fsync(fd_) != 0) Fail(errno);
        return error_.empty();
    }
    void Close() override {
        if (fd_ >= 0 && calls_.Close(fd_) != 0) Fail(errno);
        fd_ = -1;
        content_.clear();
        pos_ = 0;
    }
    std::string Error() const override { return error_; }

  private:
    void Fail(int error) {
        if (error_.empty()) error_ = std::strerror(error);
    }

    DiskCalls& calls_;
    std::string content_;
    size_t pos_ = 0;
    int fd_ = -1;  // open for writing
    std::string error_;
};

std::string ParentOf(const std::string& diskPath) {
    const auto slash = diskPath.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return diskPath.substr(0, slash);
}

}  // namespace

const std::vector<std::string>& FileSystem::Listing(const std::string& diskDirectory, bool refresh) const {
    auto it = listings_.find(diskDirectory);
    if (it != listings_.end() && !refresh) return it->second;
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator entries(diskDirectory, ec), end; !ec && entries != end;
         entries.increment(ec)) {
        names.push_back(entries->path().filename().string());
    }
    return listings_[diskDirectory] = std::move(names);
}

std::string FileSystem::MatchComponent(const std::string& diskDirectory, const std::string& name) const {
    if (name == "." || name == "..") return name;
    // Exact names win; otherwise the first listed name equal without regard to case. A miss rescans once,
    // so files made by other programs since the last listing are found too.
    for (bool refresh : {false, true}) {
        const auto& names = Listing(diskDirectory, refresh);
        for (const auto& candidate : names) {
            if (candidate == name) return candidate;
        }
        for (const auto& candidate : names) {
            if (EqualsIgnoreCase(candidate, name)) return candidate;
        }
    }
    return name;
}

namespace {

std::string WithSlashes(std::string path) {
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    return path;
}

// An absolute path without "." or ".." components or a trailing slash, so a prefix test tells where it lies.
std::string Normalized(const std::string& path) {
    std::error_code ec;
    fs::path full(path);
    if (full.is_relative()) full = fs::absolute(full, ec);
    std::string text = full.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

bool IsListed(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool Holds(const std::string& folder, const std::string& path) {
    return folder == "/" || (path.compare(0, folder.size(), folder) == 0 &&
                             (path.size() == folder.size() || path[folder.size()] == '/'));
}

// The path with every link resolved; "" when it does not exist.
std::string RealPath(const std::string& path) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) return {};
    std::string text = real;
    std::free(real);
    return text;
}

constexpr const char* kOutside = "it lies outside the game folder";

}  // namespace

bool FileSystem::IsTooLong(const std::string& path) {
    return path.size() >= PATH_MAX;
}

std::string FileSystem::ToDiskPath(const std::string& path) const {
    std::string unified = WithSlashes(path);
    if (IsTooLong(unified)) return unified;  // no disk takes it; the system refuses it when it is opened
    if (!kept_.empty()) unified = Normalized(unified);
    std::string disk;
    if (const std::string below = BelowRedirectedFolder(unified); !below.empty()) {
        const std::string own = MatchOnDisk(userFolder_ + "/" + below);
        struct stat info {};
        if (::stat(own.c_str(), &info) == 0) disk = own;
    }
    if (disk.empty()) disk = MatchOnDisk(unified);
    const std::string why = ReadRefusal(disk);
    if (why.empty()) return disk;
    WarnOnce(path, why + "; it is not used");
    return {};
}

std::string FileSystem::MatchOnDisk(const std::string& unified) const {
    std::string result;
    size_t pos = 0;
    if (!unified.empty() && unified[0] == '/') {
        result = "/";
        pos = 1;
    }
    bool exists = true;  // once a component is missing, the rest cannot be listed
    while (pos <= unified.size()) {
        size_t next = unified.find('/', pos);
        if (next == std::string::npos) next = unified.size();
        const std::string name = unified.substr(pos, next - pos);
        pos = next + 1;
        if (name.empty()) continue;
        // The result grows in place rather than being copied for every component.
        const std::string folder = result.empty() ? "." : result;
        const std::string matched = exists ? MatchComponent(folder, name) : name;
        // A name its folder lists is there; only another one needs asking the disk.
        const bool listed = exists && IsListed(Listing(folder, false), matched);
        if (!result.empty() && result.back() != '/') result += '/';
        result += matched;
        struct stat info {};
        if (exists && !listed && ::stat(result.c_str(), &info) != 0) exists = false;
    }
    return result.empty() ? unified : result;
}

void FileSystem::KeepWritesIn(const std::string& gameFolder, const std::string& userFolder) {
    kept_ = {KeptFolderAt(gameFolder), KeptFolderAt(userFolder)};
    gameFolder_ = kept_[0].normal;
    userFolder_ = kept_[1].normal;
}

void FileSystem::KeepWithin(const std::string& gameFolder) {
    kept_ = {KeptFolderAt(gameFolder)};
    if (!userFolder_.empty()) kept_.push_back(KeptFolderAt(userFolder_));
}

KeptFolder FileSystem::KeptFolderAt(const std::string& folder) const {
    // A folder named in another case than the disk's is still the folder the paths below it lead into.
    KeptFolder kept{MatchOnDisk(Normalized(folder)), RealPath(folder)};
    if (kept.real.empty()) kept.real = kept.normal;
    return kept;
}

const KeptFolder* FileSystem::FolderHolding(const std::string& normalPath) const {
    for (const auto& folder : kept_) {
        if (Holds(folder.normal, normalPath)) return &folder;
    }
    return nullptr;
}

std::string FileSystem::ReadRefusal(const std::string& diskPath) const {
    if (kept_.empty()) return {};
    if (!FolderHolding(diskPath)) return kOutside;
    // A link below the folders may lead anywhere within them, never out of them.
    const std::string real = RealPath(diskPath);
    if (real.empty()) return {};  // nothing there to read
    for (const auto& folder : kept_) {
        if (Holds(folder.real, real)) return {};
    }
    return "it leads outside the game folder through a symbolic link";
}

std::string FileSystem::WriteRefusal(const std::string& diskPath, bool linkMayEnd) const {
    const KeptFolder* folder = kept_.empty() ? nullptr : FolderHolding(diskPath);
    if (!kept_.empty() && !folder) return kOutside;
    // Below the folder every component that exists must be no link; without one only the file itself is
    // known.
    size_t pos = 0;
    if (folder) {
        pos = folder->normal.size();
    } else if (const size_t slash = diskPath.find_last_of('/'); slash != std::string::npos) {
        pos = slash;
    }
    while (pos < diskPath.size()) {
        size_t next = diskPath.find('/', pos + 1);
        if (next == std::string::npos) next = diskPath.size();
        const std::string part = diskPath.substr(0, next);
        struct stat info {};
        if (::lstat(part.c_str(), &info) != 0) return {};  // the rest is made anew
        if (S_ISLNK(info.st_mode) && !(linkMayEnd && next == diskPath.size()))
            return next == diskPath.size() ? kIsALink : part + " is a symbolic link";
        pos = next;
    }
    return {};
}

void FileSystem::WarnOnce(const std::string& path, const std::string& why) const {
    if (warned_.insert(path + '\n' + why).second) PlatformFileWarning(path, why);
}

std::string FileSystem::BelowRedirectedFolder(const std::string& unified) const {
    if (userFolder_.empty() || unified.size() <= gameFolder_.size() + 1 ||
        unified.compare(0, gameFolder_.size(), gameFolder_) != 0 || unified[gameFolder_.size()] != '/')
        return {};
    return unified.substr(gameFolder_.size() + 1);
}

std::string FileSystem::WritePath(const std::string& path, std::string& why, bool linkMayEnd) const {
    std::string unified = WithSlashes(path);
    if (IsTooLong(unified)) return unified;  // the system refuses it with its own reason
    if (!kept_.empty()) unified = Normalized(unified);
    std::string disk = MatchOnDisk(unified);
    // The game folder's own names give the case, so the user's copy reads back under either spelling.
    const std::string below = BelowRedirectedFolder(disk);
    if (!below.empty()) disk = MatchOnDisk(userFolder_ + "/" + below);
    why = WriteRefusal(disk, linkMayEnd);
    if (!why.empty()) return {};
    if (!below.empty()) {
        std::error_code ec;
        fs::create_directories(ParentOf(disk), ec);
    }
    return disk;
}

void FileSystem::StartFromGameCopy(const std::string& path, const std::string& diskPath) const {
    const std::string current = ToDiskPath(path);
    if (current.empty() || current == diskPath) return;
    std::error_code ec;
    fs::copy_file(current, diskPath, fs::copy_options::skip_existing, ec);
}

bool FileSystem::FileExists(const std::string& path) const {
    struct stat info {};
    return ::stat(ToDiskPath(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FileSystem::DirectoryExists(const std::string& path) const {
    struct stat info {};
    return ::stat(ToDiskPath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::unique_ptr<TextStream> FileSystem::Open(const std::string& path, FileMode mode, std::string* why) {
    std::string reason;
    if (mode == FileMode::CreateNew) mode = FileMode::Write;
    const std::string disk = mode == FileMode::Read ? ToDiskPath(path) : WritePath(path, reason);
    if (!reason.empty()) {
        if (why) {
            *why = reason;
        } else {
            WarnOnce(path, reason + "; it is not written");
        }
        return nullptr;
    }
    if (mode == FileMode::Append) StartFromGameCopy(path, disk);
    if (mode != FileMode::Read) InvalidateParentOf(disk);
    auto stream = OpenOnDisk(disk, mode, reason);
    if (why) *why = reason;
    return stream;
}

std::string FileSystem::ReplaceFile(const std::string& path, const std::function<void(TextStream&)>& write) {
    std::string why;
    const std::string target = WritePath(path, why);
    if (!why.empty()) return why;
    // The new content is made first, so a file that would not change is left alone: nothing is written,
    // synced or put at risk, and a start that writes back the same settings costs no disk traffic.
    TextCollector content;
    write(content);
    std::string unread;
    if (auto current = FileTextStream::OpenForReading(ToDiskPath(path), unread);
        current && current->ReadAll() == content.Text())
        return {};
    // The partial file is made anew beside the target: whatever an ended run left in its place goes first
    // (a link among it, which only unlinks the link), and the exclusive open takes no file made meanwhile.
    const std::string partial = target + ".new";
    ::unlink(partial.c_str());
    InvalidateParentOf(target);
    auto stream = OpenOnDisk(partial, FileMode::CreateNew, why);
    if (!stream) return why;
    stream->Write(content.Text());
    stream->Sync();
    stream->Close();
    why = stream->Error();
    if (why.empty()) why = RenameOnDisk(partial, target);
    if (!why.empty()) {
        ::unlink(partial.c_str());
        return why;
    }
    return SyncFolder(ParentOf(target));
}

std::unique_ptr<TextStream> FileSystem::OpenOnDisk(const std::string& diskPath, FileMode mode,
                                                   std::string& why) {
    if (mode != FileMode::Read) return FileTextStream::OpenForWriting(diskPath, mode, why, *calls_);
    return FileTextStream::OpenForReading(diskPath, why);
}

std::string FileSystem::RenameOnDisk(const std::string& from, const std::string& to) {
    return calls_->Rename(from.c_str(), to.c_str()) == 0 ? std::string() : std::strerror(errno);
}

std::string FileSystem::SyncFolder(const std::string& diskDirectory) {
    const int fd = calls_->Open(diskDirectory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return std::strerror(errno);
    // Some file systems cannot sync a folder (EINVAL); their renames are as safe as they get.
    std::string why;
    if (calls_->Fsync(fd) != 0 && errno != EINVAL) why = std::strerror(errno);
    calls_->Close(fd);
    return why;
}

bool FileSystem::DeleteFile(const std::string& path) {
    std::string why;
    // A link is deleted itself; what it points to is untouched.
    const std::string disk = WritePath(path, why, true);
    if (!why.empty()) {
        WarnOnce(path, why + "; it is not deleted");
        return false;
    }
    InvalidateParentOf(disk);
    // Removing a directory entry needs no write permission on the file itself, so read-only files go too.
    return ::unlink(disk.c_str()) == 0;
}

bool FileSystem::CopyFile(const std::string& from, const std::string& to, std::string* why) {
    std::string reason = "it cannot be read";
    if (auto source = Open(from, FileMode::Read)) {
        const std::string content = source->ReadAll();
        reason = ReplaceFile(to, [&](TextStream& stream) { stream.Write(content); });
    }
    if (why) *why = reason;
    return reason.empty();
}

bool FileSystem::CreateDirectory(const std::string& path) {
    std::string why;
    const std::string disk = WritePath(path, why);
    if (!why.empty()) {
        WarnOnce(path, why + "; it is not made");
        return false;
    }
    InvalidateParentOf(disk);
    std::error_code ec;
    fs::create_directories(disk, ec);
    return !ec;
}

bool FileSystem::Rename(const std::string& from, const std::string& to) {
    std::string why, whyTo;
    const std::string source = WritePath(from, why, true);
    const std::string target = WritePath(to, whyTo, true);
    if (!why.empty() || !whyTo.empty()) {
        WarnOnce(why.empty() ? to : from, (why.empty() ? whyTo : why) + "; it is not renamed");
        return false;
    }
    InvalidateParentOf(source);
    InvalidateParentOf(target);
    return RenameOnDisk(source, target).empty();
}

int FileSystem::RemoveUnfinishedWrites(const std::string& folder) {
    std::string why;
    const std::string disk = WritePath(folder, why);
    if (!why.empty()) return 0;
    const int fd = ::open(disk.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return 0;
    DIR* listing = ::fdopendir(fd);
    if (!listing) {
        ::close(fd);
        return 0;
    }
    static const std::string kPartial = ".new";
    int removed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name.size() <= kPartial.size() ||
            name.compare(name.size() - kPartial.size(), kPartial.size(), kPartial) != 0)
            continue;
        // Only a file this user could have written: not a link, a folder or another user's file.
        struct stat info {};
        if (::fstatat(fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
            info.st_uid != ::geteuid())
            continue;
        if (::unlinkat(fd, name.c_str(), 0) == 0) ++removed;
    }
    ::closedir(listing);
    if (removed > 0) Invalidate(disk);
    return removed;
}

void FileSystem::Invalidate(const std::string& diskDirectory) const {
    listings_.erase(diskDirectory);
}

void FileSystem::InvalidateParentOf(const std::string& diskPath) const {
    Invalidate(ParentOf(diskPath));
}

}  // namespace pellavan
