#include "platform/program_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>
#include <vector>

namespace pellavan {

namespace fs = std::filesystem;

namespace {

// A module's libraries look in their own tree before the program's, which makes a large tree (FFmpeg's
// codecs) load faster. The address sanitizer's runtime refuses that, so its builds open modules plainly.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELLAVAN_ADDRESS_SANITIZER
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(PELLAVAN_ADDRESS_SANITIZER)
constexpr int kOpenFlags = RTLD_NOW | RTLD_LOCAL;
#else
constexpr int kOpenFlags = RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND;
#endif

std::mutex& FolderLock() {
    static std::mutex lock;
    return lock;
}

std::string& ChosenFolder() {
    static std::string folder;
    return folder;
}

// The folders to look in, in order: the chosen one alone, or the program's own and its library folder.
std::vector<fs::path> ModuleFolders() {
    {
        std::lock_guard<std::mutex> hold(FolderLock());
        if (!ChosenFolder().empty()) return {fs::path(ChosenFolder())};
    }
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const fs::path own = program.parent_path();
    return {own, (own / PELLAVAN_MODULES_FROM_PROGRAM).lexically_normal()};
}

}  // namespace

void SetProgramModuleFolder(const std::string& folder) {
    std::lock_guard<std::mutex> hold(FolderLock());
    ChosenFolder() = folder;
}

ProgramModule::ProgramModule(const std::string& fileName, std::string& error) : fileName_(fileName) {
    const std::vector<fs::path> folders = ModuleFolders();
    std::string looked;
    for (const fs::path& folder : folders) {
        const fs::path path = folder / fileName;
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) {
            looked += (looked.empty() ? "" : ", ") + folder.string();
            continue;
        }
        handle_ = dlopen(path.c_str(), kOpenFlags);
        if (handle_) return;
        const char* why = dlerror();
        error = "the module " + fileName + " cannot be opened: " + (why ? why : "unknown error");
        return;
    }
    error = "the module " + fileName + " is missing: it is not in " +
            (looked.empty() ? std::string("the program's folder") : looked);
}

void* ProgramModule::Entry(const char* name, std::string& error) const {
    if (!handle_) return nullptr;
    void* entry = dlsym(handle_, name);
    if (!entry) error = "the module " + fileName_ + " has no entry " + name;
    return entry;
}

}  // namespace pellavan
