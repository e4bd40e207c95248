/*
 * Tests InstanceLock, which takes a lock file to keep a second run out. It tells apart three
 * results: the lock acquired, the lock held by another holder whose process id it reads back, and
 * a lock file that cannot be made, with a problem text. The cases cover a second lock in the same
 * process, a missing folder, and a lock path that is a symbolic link. The last case is a read-only
 * lock file in a read-only folder, run in a forked child that drops root so that permissions
 * apply.
 */
#include "platform/instance_lock.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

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
    // Holder reads back the id the first lock wrote, which is this same process.
    EXPECT_EQ(second.Holder(), ::getpid()) << "the holder wrote its process id";
    InstanceLock nowhere;
    EXPECT_EQ(nowhere.Acquire(folder.Path() + "/missing/pellavan.lock"), Result::Unwritable);
    EXPECT_EQ(nowhere.Problem(), "No such file or directory");
}

TEST(InstanceLock, ALockFileThatIsALinkIsNotWrittenThrough) {
    TempFolder folder, outside;
    outside.Write("victim.txt", "precious");
    const std::string path = folder.Path() + "/pellavan.lock";
    // The lock path is a link to a file in another folder; Acquire must refuse it and leave the
    // target's content as it was.
    std::filesystem::create_symlink(outside.Path() + "/victim.txt", path);
    InstanceLock lock;
    EXPECT_EQ(lock.Acquire(path), Result::Unwritable);
    EXPECT_EQ(lock.Problem(), path + " is a symbolic link");
    EXPECT_EQ(outside.Read("victim.txt"), "precious");
}

// What `check` returns, run in a child process that is no superuser: root writes to read-only folders, so
// a root run drops to the unprivileged "nobody" ids first. "dropping failed" when it could not.
std::string AsAnUnprivilegedUser(const std::function<std::string()>& check) {
    int pipe[2];
    if (::pipe(pipe) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        constexpr uid_t kNobody = 65534;
        std::string answer = "dropping failed";
        // Supplementary groups and the group ids are dropped while still root, because after
        // setresuid to an unprivileged id the process could no longer change them.
        if (::geteuid() != 0 ||
            (::setgroups(0, nullptr) == 0 && ::setresgid(kNobody, kNobody, kNobody) == 0 &&
             ::setresuid(kNobody, kNobody, kNobody) == 0))
            answer = check();
        [[maybe_unused]] const ssize_t written = ::write(pipe[1], answer.data(), answer.size());
        ::_exit(0);
    }
    ::close(pipe[1]);
    std::string answer;
    char buffer[256];
    // Reading stops at end of file, which comes only once every write end is closed: the parent
    // closed its own copy above, and the child's copy closes when it exits.
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, static_cast<size_t>(n));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return answer;
}

const char* Name(Result result) {
    switch (result) {
        case Result::Acquired:
            return "Acquired";
        case Result::Held:
            return "Held";
        case Result::Unwritable:
            return "Unwritable";
    }
    return "?";
}

TEST(InstanceLock, InAReadOnlyFolderASecondRunIsStillHeldOff) {
    TempFolder folder;
    const std::string path = folder.Path() + "/pellavan.lock";
    {
        InstanceLock earlier;  // leaves its lock file behind
        ASSERT_EQ(earlier.Acquire(path), Result::Acquired);
    }
    ::chmod(path.c_str(), 0444);
    ::chmod(folder.Path().c_str(), 0555);
    const std::string answer = AsAnUnprivilegedUser([&] {
        InstanceLock first, second;
        const Result firstResult = first.Acquire(path);
        return std::string(Name(firstResult)) + " (" + first.Problem() + "), then " +
               Name(second.Acquire(path));
    });
    EXPECT_EQ(answer, "Unwritable (Permission denied), then Held");
}

}  // namespace
}  // namespace pellavan
