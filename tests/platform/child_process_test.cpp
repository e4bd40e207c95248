#include "platform/child_process.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>

namespace pellavan {
namespace {

// A child's end is its end, even while a program it started still holds its output open; and a child that
// writes more error output than is kept never stalls on its pipe.
TEST(ChildProcess, EndsWithTheChildAndNeverStallsOnItsOutput) {
    const auto start = std::chrono::steady_clock::now();
    const ChildRun left = RunChild({"sh", "-c", "echo answer; sleep 30 & exit 3"});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_TRUE(left.started);
    ASSERT_TRUE(WIFEXITED(left.status));
    EXPECT_EQ(WEXITSTATUS(left.status), 3);
    EXPECT_EQ(left.output, "answer\n");

    const ChildRun chatty = RunChild({"sh", "-c", "head -c 1000000 /dev/zero | tr '\\0' x >&2; echo done"});
    EXPECT_EQ(chatty.output, "done\n");
    EXPECT_EQ(chatty.errors, std::string(ChildProcess::kMaxErrors, 'x'));

    EXPECT_FALSE(RunChild({"no-such-program-here"}).started);
}

}  // namespace
}  // namespace pellavan
