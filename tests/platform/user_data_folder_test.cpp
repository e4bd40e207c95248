/*
 * Checks how a game's per-user data folder is chosen from XDG_DATA_HOME or HOME, and how folder
 * writability is reported. The first test sets HOME and restores both variables afterwards so
 * later tests see the environment unchanged; the second makes a temporary folder read-only.
 */
#include "platform/user_data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "support/test_game.h"

namespace pellavan {
namespace {

TEST(UserDataFolder, FollowsXdgDataHomeElseTheHomeFolder) {
    const char* oldData = std::getenv("XDG_DATA_HOME");
    const std::string savedData = oldData ? oldData : "";
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    ::setenv("HOME", "/home/kid", 1);
    struct Case {
        const char* dataHome;  // nullptr: unset
        const char* expected;
    };
    // Only an absolute XDG_DATA_HOME is used; unset, empty or relative falls back to
    // HOME/.local/share. The game folder's last name is appended, e.g. "/data" with
    // "/usr/share/pellavan/demo/" gives "/data/pellavan/demo".
    for (const Case& c : std::initializer_list<Case>{
             {"/data", "/data/pellavan/demo"},
             {nullptr, "/home/kid/.local/share/pellavan/demo"},
             {"", "/home/kid/.local/share/pellavan/demo"},
             {"relative/data", "/home/kid/.local/share/pellavan/demo"},
         }) {
        if (c.dataHome) {
            ::setenv("XDG_DATA_HOME", c.dataHome, 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
        EXPECT_EQ(UserDataFolder("/usr/share/pellavan/demo/"), c.expected)
            << (c.dataHome ? c.dataHome : "unset");
        // "Info/.." must give "demo" too, not "Info" or "..".
        EXPECT_EQ(UserDataFolder("/usr/share/pellavan/demo/Info/.."), c.expected);
    }
    // Restored from the saved copies, since a pointer from getenv may not survive a later setenv.
    oldData ? ::setenv("XDG_DATA_HOME", savedData.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    oldHome ? ::setenv("HOME", savedHome.c_str(), 1) : ::unsetenv("HOME");
}

TEST(UserDataFolder, AFolderWithoutWritePermissionIsNotWritableEvenForItsOwner) {
    testing::TempFolder game;
    EXPECT_TRUE(FolderWritable(game.Path()));
    // A writable folder is its own write folder.
    EXPECT_EQ(WritesFolder(game.Path()), game.Path());
    ::chmod(game.Path().c_str(), 0555);
    EXPECT_FALSE(FolderWritable(game.Path()));
    EXPECT_FALSE(FolderWritable(game.Path() + "/missing"));
}

}  // namespace
}  // namespace pellavan
