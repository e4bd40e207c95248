#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>
#include <vector>

#include "support/test_game.h"

namespace pellavan {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// What one run of the real program may cost at most, whatever file was damaged.
constexpr int kDeadlineSeconds = 10;
constexpr size_t kMostOutputBytes = 64 * 1024;
constexpr long kMostMemoryMb = 1024;

// The demo game below `folder`: text files copied, so the run may write them; pictures and sounds linked.
void MirrorDemo(const TempFolder& folder) {
    const fs::path from = fs::path(PELLAVAN_GAME_DIR) / "Info";
    fs::create_directories(fs::path(folder.Path()) / "Info");
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        const fs::path target = fs::path(folder.Path()) / "Info" / fs::relative(entry.path(), from);
        if (entry.is_directory()) {
            fs::create_directories(target);
        } else if (entry.path().extension() == ".txt") {
            fs::copy_file(entry.path(), target);
        } else {
            fs::create_symlink(entry.path(), target);
        }
    }
}

// Replaces a file of the mirror by `content` (a link is replaced, never written through).
void Put(const TempFolder& folder, const std::string& relative, const std::string& content) {
    fs::remove(fs::path(folder.Path()) / relative);
    folder.Write(relative, content);
}

struct BoundedRun {
    int status = -1;  // the exit status, or -1 when a signal or the deadline ended the run
    long peakMemoryMb = 0;
    std::string out, err;
};

// Runs the real program headless on `game` with `script`, bounded in time and memory.
BoundedRun RunBounded(const TempFolder& game, const std::string& script) {
    TempFolder work;
    work.Write("script.txt", script);
    const std::string out = work.Path() + "/out.txt", err = work.Path() + "/err.txt";
    const std::string scriptPath = work.Path() + "/script.txt";
    // Everything the child needs is made before the fork: only plain system calls run between it and exec.
    // The sanitizers' own options stay; the memory bounds are added after them, so they win.
    std::vector<std::string> environment;
    std::string sanitizer = "ASAN_OPTIONS=";
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        if (variable.rfind(sanitizer, 0) == 0)
            sanitizer = variable + ":";
        else
            environment.push_back(variable);
    }
    environment.push_back(sanitizer + "hard_rss_limit_mb=" + std::to_string(2 * kMostMemoryMb) +
                          ":max_allocation_size_mb=" + std::to_string(kMostMemoryMb) + ":exitcode=86");
    std::vector<char*> envp;
    for (auto& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    const std::string gamePath = game.Path();
    const char* argv[] = {PELLAVAN_BINARY,  "--headless", "--skip-dialogs",   "--game-dir",
                          gamePath.c_str(), "--script",   scriptPath.c_str(), nullptr};
    [[maybe_unused]] const rlimit space{rlim_t(kMostMemoryMb) << 20, rlim_t(kMostMemoryMb) << 20};
    const pid_t child = ::fork();
    if (child == 0) {
        ::setpgid(0, 0);
        ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
        ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
#if !defined(__SANITIZE_ADDRESS__)
        ::setrlimit(RLIMIT_AS,
                    &space);  // the sanitizers reserve vast address space and bound memory themselves
#endif
        ::execve(PELLAVAN_BINARY, const_cast<char* const*>(argv), envp.data());
        ::_exit(127);
    }
    BoundedRun run;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kDeadlineSeconds);
    int raw = 0;
    rusage usage{};
    while (::wait4(child, &raw, WNOHANG, &usage) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(-child, SIGKILL);
            ::wait4(child, &raw, 0, &usage);
            run.err = "the run passed its deadline\n";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
    run.peakMemoryMb = usage.ru_maxrss / 1024;
    run.out = work.Read("out.txt");
    run.err += work.Read("err.txt");
    return run;
}

std::string RandomBytes(size_t size, uint32_t seed) {
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(generator());
    return bytes;
}

// The ways a file is damaged: each gives the new content from the old.
std::string Truncated(const std::string& file) {
    return file.substr(0, file.size() / 2);
}
std::string Emptied(const std::string&) {
    return "";
}
std::string Random(const std::string& file) {
    return RandomBytes(std::max<size_t>(file.size(), 64), 7);
}
std::string MegabyteLine(const std::string& file) {
    // A path made of a megabyte of real folders, in place of the first line.
    std::string line;
    while (line.size() < (1u << 20)) line += "\\Info\\.";
    return line + "\r\n" + file.substr(std::min(file.size(), file.find('\n') + 1));
}
std::string HugeHeader(const std::string& file) {
    std::string damaged = file;
    for (const auto& [offset, value] : {std::pair<size_t, uint32_t>{18, 360}, {22, 6727711}}) {
        for (int i = 0; i < 4; ++i) damaged[offset + i] = static_cast<char>(value >> (8 * i));
    }
    return damaged;
}

// Through the title screen into the hall and the bunny's room, with clicks that reach scripts and regions.
constexpr const char* kPlay =
    "wait 300\nclick 400 300\nwait 300\nmove 290 300\nsend cs_patientroomdoor1\nwait 300\n"
    "click 400 300\nmove 450 250\nwait 300\ndump\nsend exitgame\n";

TEST(DamagedDemo, EachDamagedFileEndsTheRunInTimeWithinItsMemoryAndOutput) {
    // A saved game to damage: the one an orderly exit of the undamaged demo writes.
    std::string savedGame;
    {
        TempFolder game;
        MirrorDemo(game);
        const BoundedRun clean = RunBounded(game, kPlay);
        ASSERT_EQ(clean.status, 0) << clean.err;
        savedGame = game.Read("userdata.txt");
        ASSERT_FALSE(savedGame.empty());
    }
    using Damage = std::function<std::string(const std::string&)>;
    struct Case {
        const char* file;
        const char* how;
        Damage damage;
    } cases[] = {
        {"Info/intro/introdoctor.txt", "emptied", Emptied},
        {"Info/intro/introdoctor.txt", "random bytes", Random},
        {"Info/globalgameobjects.txt", "a 1 MB line", MegabyteLine},
        {"Info/intro/introscreenstates.txt", "a 1 MB line", MegabyteLine},
        {"Info/intro/introdoctoranim.txt", "truncated", Truncated},
        {"Info/intro/images/introdoctorframes.txt", "random bytes", Random},
        {"Info/Floor1/patientroomdoor1/bunnyregions.txt", "a 1 MB line", MegabyteLine},
        {"Info/intro/scripts/introclick.txt", "a 1 MB line", MegabyteLine},
        {"Info/intro/introscreensounds.txt", "truncated", Truncated},
        {"Info/intro/images/introscreen.bmp", "a huge header", HugeHeader},
        {"Info/intro/images/introdoctor.bmp", "random bytes", Random},
        {"Info/doodle.wma", "random bytes", Random},
        {"Info/Floor1/patientroomdoor1/sounds/ouch.wma", "truncated", Truncated},
        {"userdata.txt", "random bytes", Random},
        {"userdata.txt", "a 1 MB line", MegabyteLine},
    };
    for (const auto& c : cases) {
        TempFolder game;
        MirrorDemo(game);
        const bool saved = std::string(c.file) == "userdata.txt";
        const std::string original =
            saved ? savedGame : TempFolder::ReadFile(std::string(PELLAVAN_GAME_DIR) + "/" + c.file);
        ASSERT_FALSE(original.empty()) << c.file;
        Put(game, c.file, c.damage(original));
        const BoundedRun run = RunBounded(game, kPlay);
        const std::string label = std::string(c.file) + ", " + c.how;
        EXPECT_TRUE(run.status == 0 || run.status == 1) << label << ": status " << run.status << "\n"
                                                        << run.err.substr(0, 2000);
        EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << label << "\n" << run.err.substr(0, 4000);
        EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << label << "\n"
                                                                    << run.err.substr(0, 4000);
        EXPECT_EQ(run.err.find("Out of memory"), std::string::npos) << label << "\n"
                                                                    << run.err.substr(0, 2000);
#if !defined(__SANITIZE_ADDRESS__)
        EXPECT_LE(run.peakMemoryMb, kMostMemoryMb / 2) << label;
#endif
        EXPECT_LE(run.out.size() + run.err.size(), kMostOutputBytes)
            << label << ": " << run.out.size() << " bytes out, " << run.err.size() << " bytes of warnings";
    }
}

}  // namespace
}  // namespace pellavan
