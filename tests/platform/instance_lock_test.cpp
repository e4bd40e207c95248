#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/test_game.h"

namespace pellavan {
namespace {

using testing::TempFolder;
using Result = InstanceLock::Result;

TEST(InstanceLock, ASecondRunIsToldApartFromALockFileThatCannotBeMade) {
    TempFolder folder;
    const std::string path = folder.Path() + "/pellavan.lock";
    InstanceLock first, second;
    EXPECT_EQ(first.Acquire(path), Result::Acquired);
    EXPECT_EQ(second.Acquire(path), Result::Held);
    EXPECT_EQ(second.Holder(), ::getpid()) << "the holder wrote its process id";
    InstanceLock nowhere;
    EXPECT_EQ(nowhere.Acquire(folder.Path() + "/missing/pellavan.lock"), Result::Unwritable);
    EXPECT_EQ(nowhere.Problem(), "No such file or directory");
}

TEST(InstanceLock, ALockFileThatIsALinkIsNotWrittenThrough) {
    TempFolder folder, outside;
    outside.Write("victim.txt", "precious");
    const std::string path = folder.Path() + "/pellavan.lock";
    std::filesystem::create_symlink(outside.Path() + "/victim.txt", path);
    InstanceLock lock;
    EXPECT_EQ(lock.Acquire(path), Result::Unwritable);
    EXPECT_EQ(lock.Problem(), path + " is a symbolic link");
    EXPECT_EQ(outside.Read("victim.txt"), "precious");
}

TEST(InstanceLock, InAReadOnlyFolderASecondRunIsStillHeldOff) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes to read-only folders";
    TempFolder folder;
    const std::string path = folder.Path() + "/pellavan.lock";
    {
        InstanceLock earlier;  // leaves its lock file behind
        ASSERT_EQ(earlier.Acquire(path), Result::Acquired);
    }
    ::chmod(path.c_str(), 0444);
    ::chmod(folder.Path().c_str(), 0555);
    InstanceLock first, second;
    EXPECT_EQ(first.Acquire(path), Result::Unwritable);
    EXPECT_EQ(first.Problem(), "Permission denied");
    EXPECT_EQ(second.Acquire(path), Result::Held);
}

}  // namespace
}  // namespace pellavan
