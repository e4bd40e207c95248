#pragma once
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "app/headless_game.h"
#include "media/graphics/device/graphics_devices.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/headless_system.h"
#include "platform/random.h"
#include "platform/timer_service.h"
#include "shell/game_context.h"

namespace pellavan::testing {

// Runs a shell command line and gives its exit status, or -1 when it did not exit normally.
inline int Shell(const std::string& command) {
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// A fresh, empty folder below the system's temporary folder, removed again at the end of the test.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pellavan-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& Path() const { return path_; }
    // Copies a fixture game folder of tests/fixtures into this folder, so a test may write to it.
    void CopyFixture(const std::string& name) const {
        CopyFrom(std::filesystem::path(PELLAVAN_FIXTURES) / name);
    }
    // The demo game as the content build made it, pictures and sounds included.
    void CopyDemoGame() const {
        const auto info = std::filesystem::path(path_) / "Info";
        std::filesystem::create_directories(info);
        std::filesystem::copy(std::filesystem::path(PELLAVAN_GAME_DIR) / "Info", info,
                              std::filesystem::copy_options::recursive);
    }
    void CopyFrom(const std::filesystem::path& from) const {
        std::filesystem::copy(
            from, path_,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    // Writes a file below the folder (slashes in `relative`), making folders on the way.
    void Write(const std::string& relative, const std::string& content) const {
        const auto full = std::filesystem::path(path_) / relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << content;
    }
    std::string Read(const std::string& relative) const {
        return ReadFile((std::filesystem::path(path_) / relative).string());
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }
    bool Exists(const std::string& relative) const {
        return std::filesystem::exists(std::filesystem::path(path_) / relative);
    }

  private:
    std::string path_;
};

// The parts of a test game that must outlive its services: the folder, the printed output and the log,
// which the services' log sink still writes to when it flushes on destruction.
struct TestGameBase {
    TempFolder folder;
    std::ostringstream output;
    std::string log;
};

// A whole game's services on a virtual clock with printed message boxes, over a temporary game folder.
// The game's log is kept for the test to read instead of going to standard error.
struct TestGame : TestGameBase, HeadlessGame {
    TestGame() : HeadlessGame(output, folder.Path()) { CaptureLog(); }
    explicit TestGame(FileSystem& files) : HeadlessGame(output, folder.Path(), files) { CaptureLog(); }
    std::string TakeLog() {
        context.log.Flush();
        return std::exchange(log, "");
    }
    void CaptureLog() {
        context.log.SetWriter([this](const std::string& line) { log += line + "\n"; });
    }
    std::string TakeOutput() {
        std::string text = output.str();
        output.str("");
        return text;
    }
};

}  // namespace pellavan::testing
