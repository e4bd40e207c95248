#include "platform/file_system.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/text_compare.h"

namespace pellavan {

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
    static std::unique_ptr<TextStream> OpenForWriting(const std::string& diskPath, bool append) {
        auto stream = std::make_unique<FileTextStream>();
        stream->out_.open(diskPath, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
        if (!stream->out_) return nullptr;
        stream->writing_ = true;
        return stream;
    }

    bool AtEndOfStream() const override { return writing_ || pos_ >= content_.size(); }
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
        if (writing_) out_ << text << std::flush;  // a killed run keeps what was written
    }
    void Close() override {
        if (writing_) out_.close();
        writing_ = false;
        content_.clear();
        pos_ = 0;
    }

  private:
    std::string content_;
    size_t pos_ = 0;
    std::ofstream out_;
    bool writing_ = false;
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

bool FileSystem::IsTooLong(const std::string& path) {
    return path.size() >= PATH_MAX;
}

std::string FileSystem::ToDiskPath(const std::string& path) const {
    std::string unified = path;
    for (char& c : unified) {
        if (c == '\\') c = '/';
    }
    if (IsTooLong(unified)) return unified;  // no disk takes it; the system refuses it when it is opened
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

bool FileSystem::FileExists(const std::string& path) const {
    struct stat info {};
    return ::stat(ToDiskPath(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FileSystem::DirectoryExists(const std::string& path) const {
    struct stat info {};
    return ::stat(ToDiskPath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::unique_ptr<TextStream> FileSystem::Open(const std::string& path, FileMode mode) {
    const std::string disk = ToDiskPath(path);
    if (mode == FileMode::Read) return FileTextStream::OpenForReading(disk);
    InvalidateParentOf(disk);
    return FileTextStream::OpenForWriting(disk, mode == FileMode::Append);
}

bool FileSystem::DeleteFile(const std::string& path) {
    const std::string disk = ToDiskPath(path);
    InvalidateParentOf(disk);
    // Removing a directory entry needs no write permission on the file itself, so read-only files go too.
    return ::unlink(disk.c_str()) == 0;
}

bool FileSystem::CopyFile(const std::string& from, const std::string& to) {
    const std::string target = ToDiskPath(to);
    InvalidateParentOf(target);
    std::error_code ec;
    fs::copy_file(ToDiskPath(from), target, fs::copy_options::overwrite_existing, ec);
    return !ec;
}

bool FileSystem::CreateDirectory(const std::string& path) {
    const std::string disk = ToDiskPath(path);
    InvalidateParentOf(disk);
    std::error_code ec;
    fs::create_directories(disk, ec);
    return !ec;
}

bool FileSystem::Rename(const std::string& from, const std::string& to) {
    const std::string source = ToDiskPath(from);
    const std::string target = ToDiskPath(to);
    InvalidateParentOf(source);
    InvalidateParentOf(target);
    return ::rename(source.c_str(), target.c_str()) == 0;
}

void FileSystem::Invalidate(const std::string& diskDirectory) const {
    listings_.erase(diskDirectory);
}

void FileSystem::InvalidateParentOf(const std::string& diskPath) const {
    Invalidate(ParentOf(diskPath));
}

}  // namespace pellavan
