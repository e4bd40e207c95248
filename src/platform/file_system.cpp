#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <sstream>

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

class FileTextStream final : public TextStream {
  public:
    // Reading streams hold the whole file: game text files are small and read once.
    static std::unique_ptr<TextStream> OpenForReading(const std::string& diskPath) {
        std::ifstream in(diskPath, std::ios::binary);
        if (!in) return nullptr;
        std::ostringstream content;
        content << in.rdbuf();
        auto stream = std::make_unique<FileTextStream>();
        stream->content_ = content.str();
        return stream;
    }
    // Writing goes straight to the file descriptor, so every failure is seen with its reason and a killed
    // run keeps what was written.
    static std::unique_ptr<TextStream> OpenForWriting(const std::string& diskPath, bool append,
                                                      std::string& why) {
        const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
        const int fd = ::open(diskPath.c_str(), flags, 0666);
        if (fd < 0) {
            why = std::strerror(errno);
            return nullptr;
        }
        auto stream = std::make_unique<FileTextStream>();
        stream->fd_ = fd;
        return stream;
    }
    ~FileTextStream() override {
        if (fd_ >= 0) ::close(fd_);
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
            const ssize_t written = ::write(fd_, data, left);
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
        if (fd_ >= 0 && error_.empty() && ::fsync(fd_) != 0) Fail(errno);
        return error_.empty();
    }
    void Close() override {
        if (fd_ >= 0 && ::close(fd_) != 0) Fail(errno);
        fd_ = -1;
        content_.clear();
        pos_ = 0;
    }
    std::string Error() const override { return error_; }

  private:
    void Fail(int error) {
        if (error_.empty()) error_ = std::strerror(error);
    }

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

}  // namespace

bool FileSystem::IsTooLong(const std::string& path) {
    return path.size() >= PATH_MAX;
}

std::string FileSystem::ToDiskPath(const std::string& path) const {
    const std::string unified = WithSlashes(path);
    if (IsTooLong(unified)) return unified;  // no disk takes it; the system refuses it when it is opened
    const std::string below = BelowRedirectedFolder(unified);
    if (!below.empty()) {
        const std::string own = MatchOnDisk(userFolder_ + "/" + below);
        struct stat info {};
        if (::stat(own.c_str(), &info) == 0) return own;
    }
    return MatchOnDisk(unified);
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
        const std::string matched = exists ? MatchComponent(result.empty() ? "." : result, name) : name;
        if (!result.empty() && result.back() != '/') result += '/';
        result += matched;
        struct stat info {};
        if (exists && ::stat(result.c_str(), &info) != 0) exists = false;
    }
    return result.empty() ? unified : result;
}

void FileSystem::KeepWritesIn(const std::string& gameFolder, const std::string& userFolder) {
    gameFolder_ = gameFolder;
    userFolder_ = userFolder;
    while (gameFolder_.size() > 1 && gameFolder_.back() == '/') gameFolder_.pop_back();
    while (userFolder_.size() > 1 && userFolder_.back() == '/') userFolder_.pop_back();
}

std::string FileSystem::BelowRedirectedFolder(const std::string& unified) const {
    if (userFolder_.empty() || unified.size() <= gameFolder_.size() + 1 ||
        unified.compare(0, gameFolder_.size(), gameFolder_) != 0 || unified[gameFolder_.size()] != '/')
        return {};
    return unified.substr(gameFolder_.size() + 1);
}

std::string FileSystem::WritePath(const std::string& path) const {
    const std::string unified = WithSlashes(path);
    if (IsTooLong(unified) || BelowRedirectedFolder(unified).empty()) return ToDiskPath(path);
    // The game folder's own names give the case, so the user's copy reads back under either spelling.
    const std::string inGame = MatchOnDisk(unified);
    const std::string own = MatchOnDisk(userFolder_ + "/" + BelowRedirectedFolder(inGame));
    std::error_code ec;
    fs::create_directories(ParentOf(own), ec);
    return own;
}

void FileSystem::StartFromGameCopy(const std::string& path, const std::string& diskPath) const {
    const std::string current = ToDiskPath(path);
    if (current == diskPath) return;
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
    const std::string disk = mode == FileMode::Read ? ToDiskPath(path) : WritePath(path);
    if (mode == FileMode::Append) StartFromGameCopy(path, disk);
    if (mode != FileMode::Read) InvalidateParentOf(disk);
    std::string reason;
    auto stream = OpenOnDisk(disk, mode, reason);
    if (why) *why = reason;
    return stream;
}

std::string FileSystem::ReplaceFile(const std::string& path, const std::function<void(TextStream&)>& write) {
    const std::string target = WritePath(path);
    // The new content is made first, so a file that would not change is left alone: nothing is written,
    // synced or put at risk, and a start that writes back the same settings costs no disk traffic.
    TextCollector content;
    write(content);
    if (auto current = FileTextStream::OpenForReading(ToDiskPath(path));
        current && current->ReadAll() == content.Text())
        return {};
    const std::string partial = target + ".new";
    InvalidateParentOf(target);
    std::string why;
    auto stream = OpenOnDisk(partial, FileMode::Write, why);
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
    if (mode != FileMode::Read)
        return FileTextStream::OpenForWriting(diskPath, mode == FileMode::Append, why);
    auto stream = FileTextStream::OpenForReading(diskPath);
    if (!stream) why = std::strerror(errno);
    return stream;
}

std::string FileSystem::RenameOnDisk(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? std::string() : std::strerror(errno);
}

std::string FileSystem::SyncFolder(const std::string& diskDirectory) {
    const int fd = ::open(diskDirectory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    // Some file systems cannot sync a folder (EINVAL); their renames are as safe as they get.
    std::string why;
    if (::fsync(fd) != 0 && errno != EINVAL) why = std::strerror(errno);
    ::close(fd);
    return why;
}

bool FileSystem::DeleteFile(const std::string& path) {
    const std::string disk = WritePath(path);
    InvalidateParentOf(disk);
    // Removing a directory entry needs no write permission on the file itself, so read-only files go too.
    return ::unlink(disk.c_str()) == 0;
}

bool FileSystem::CopyFile(const std::string& from, const std::string& to) {
    auto source = Open(from, FileMode::Read);
    if (!source) return false;
    const std::string content = source->ReadAll();
    return ReplaceFile(to, [&](TextStream& stream) { stream.Write(content); }).empty();
}

bool FileSystem::CreateDirectory(const std::string& path) {
    const std::string disk = WritePath(path);
    InvalidateParentOf(disk);
    std::error_code ec;
    fs::create_directories(disk, ec);
    return !ec;
}

bool FileSystem::Rename(const std::string& from, const std::string& to) {
    const std::string source = WritePath(from);
    const std::string target = WritePath(to);
    InvalidateParentOf(source);
    InvalidateParentOf(target);
    return RenameOnDisk(source, target).empty();
}

void FileSystem::Invalidate(const std::string& diskDirectory) const {
    listings_.erase(diskDirectory);
}

void FileSystem::InvalidateParentOf(const std::string& diskPath) const {
    Invalidate(ParentOf(diskPath));
}

}  // namespace pellavan
