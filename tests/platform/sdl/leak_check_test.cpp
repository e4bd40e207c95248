#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "support/test_game.h"

namespace pellavan {
namespace {

// Run by the test below in a process of its own: a surface nobody frees.
TEST(LeakCheck, ForgottenSurface) {
    if (!std::getenv("PELLAVAN_LEAK_A_SURFACE"))
        GTEST_SKIP() << "only inside LeakCheck.SdlObjectsAreNotSuppressed";
    volatile SDL_Surface* forgotten = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_XRGB8888);
    EXPECT_NE(forgotten, nullptr);
    forgotten = nullptr;
}

// The project's leak suppressions keep system caches quiet but still report a forgotten SDL object.
TEST(LeakCheck, SdlObjectsAreNotSuppressed) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "needs the sanitizer build";
#else
    testing::TempFolder work;
    // The child runs its one test whichever share of the suite this process was given.
    const std::string environment =
        "env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX PELLAVAN_LEAK_A_SURFACE=1 "
        "ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=";
    const std::string command =
        environment + PELLAVAN_FIXTURES + "/../lsan.supp /proc/" + std::to_string(::getpid()) +
        "/exe --gtest_filter=LeakCheck.ForgottenSurface >" + work.Path() + "/out.txt 2>&1";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_NE(WEXITSTATUS(raw), 0);
    const std::string report = work.Read("out.txt");
    EXPECT_NE(report.find("LeakSanitizer: detected memory leaks"), std::string::npos) << report;
    EXPECT_NE(report.find("libSDL2"), std::string::npos) << report;
#endif
}

}  // namespace
}  // namespace pellavan
