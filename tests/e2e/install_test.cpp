#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "support/test_game.h"

namespace pellavan {
namespace {

using testing::TempFolder;
namespace fs = std::filesystem;

using testing::Shell;

// Everything below a folder, as relative paths.
std::set<std::string> FilesBelow(const fs::path& root) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        names.insert(fs::relative(entry.path(), root).string());
    return names;
}

// The program installed below a staging folder, its game folder then made read-only as a package's is.
struct Installed {
    TempFolder stage, data, work;
    std::string program, gameFolder;

    Installed() {
        const std::string install = "DESTDIR=" + stage.Path() + " cmake --install " + PELLAVAN_BUILD_DIR +
                                    " --prefix /usr >" + work.Path() + "/install.txt 2>&1";
        EXPECT_EQ(Shell(install), 0) << work.Read("install.txt");
        program = stage.Path() + "/usr/bin/pellavan";
        gameFolder = stage.Path() + "/usr/share/pellavan/demo";
        Shell("chmod -R a-w " + gameFolder);
    }
    ~Installed() { Shell("chmod -R u+w " + stage.Path()); }

    // Runs the installed program headless with no --game-dir: it finds its game beside it.
    std::string Play(const std::string& script) {
        work.Write("script.txt", script);
        const std::string run = "XDG_DATA_HOME=" + data.Path() + " " + program +
                                " --headless --skip-dialogs --script " + work.Path() + "/script.txt >" +
                                work.Path() + "/out.txt 2>" + work.Path() + "/err.txt";
        EXPECT_EQ(Shell(run), 0) << work.Read("err.txt");
        // The sounds decode: the installed program finds its modules.
        EXPECT_EQ(work.Read("out.txt").find("the module "), std::string::npos) << work.Read("out.txt");
        return work.Read("out.txt");
    }
    std::string Saved(const std::string& name) const { return data.Read("pellavan/demo/" + name); }
};

TEST(Install, PutsTheProgramTheGameAMenuEntryAndTheIconWhereTheDesktopLooks) {
    Installed installed;
    for (const char* file :
         {"usr/bin/pellavan", "usr/lib/pellavan/pellavan-sound-codecs.so",
          "usr/lib/pellavan/pellavan-sound-decoder.so", "usr/lib/pellavan/pellavan-png-writer.so",
          "usr/share/pellavan/demo/Info/screens.txt", "usr/share/applications/pellavan.desktop",
          "usr/share/icons/hicolor/scalable/apps/pellavan.svg",
          "usr/share/icons/hicolor/256x256/apps/pellavan.png"}) {
        EXPECT_TRUE(installed.stage.Exists(file)) << file;
    }
    if (Shell("command -v desktop-file-validate >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "desktop-file-validate is not installed";
    const std::string entry = installed.stage.Path() + "/usr/share/applications/pellavan.desktop";
    EXPECT_EQ(Shell("desktop-file-validate " + entry + " >" + installed.work.Path() + "/valid.txt 2>&1"), 0);
    EXPECT_EQ(installed.work.Read("valid.txt"), "");
}

// The menu entry starts the game as `make run` does, with the back-end that shows sparkles and fireworks.
TEST(Install, TheMenuEntryStartsTheGameWithTheEffects) {
    Installed installed;
    const std::string entry = installed.stage.Read("usr/share/applications/pellavan.desktop");
    const size_t at = entry.find("\nExec=pellavan");
    ASSERT_NE(at, std::string::npos) << entry;
    const size_t from = at + std::string("\nExec=pellavan").size();
    const std::string arguments = entry.substr(from, entry.find('\n', from) - from);
    installed.work.Write("script.txt", "wait 500\ndump\n");
    const std::string run = "XDG_DATA_HOME=" + installed.data.Path() + " " + installed.program + arguments +
                            " --headless --skip-dialogs --script " + installed.work.Path() + "/script.txt >" +
                            installed.work.Path() + "/out.txt 2>&1";
    EXPECT_EQ(Shell(run), 0);
    EXPECT_NE(installed.work.Read("out.txt").find(" backend=direct3d"), std::string::npos)
        << installed.work.Read("out.txt");
}

TEST(Install, AReadOnlyGameKeepsWhatItWritesInTheUsersDataFolderAndReadsItBack) {
    Installed installed;
    const std::set<std::string> shipped = FilesBelow(installed.gameFolder);
    // Into the tool room, where the stethoscope and the bandage are won, then "exitgame" saves the game.
    installed.Play(
        "wait 500\nclick 400 300\nwait 300\nclick 290 300\nwait 6000\nclick 220 280\nwait 6500\n"
        "click 450 280\nwait 1500\nsend exitgame\n");
    EXPECT_EQ(FilesBelow(installed.gameFolder), shipped) << "the game folder is left as it was";
    EXPECT_EQ(installed.Saved("GameRunning.txt"), "Off\r\n");
    EXPECT_NE(installed.Saved("userdata.txt").find("stethoscopetool"), std::string::npos);
    EXPECT_NE(installed.Saved("HelpSys.txt"), "");

    // The next start finds the saved tray and hints there; a run that is killed leaves its marker there.
    const std::string out = installed.Play("wait 500\ndump\n");
    EXPECT_NE(out.find("stethoscopetool"), std::string::npos) << out;
    EXPECT_EQ(out.find("help=0,0,0,0,0"), std::string::npos) << out;
    EXPECT_EQ(installed.Saved("GameRunning.txt"), "On\r\n");
    EXPECT_EQ(FilesBelow(installed.gameFolder), shipped);
}

// Only regular files and links below a folder, as relative paths.
std::set<std::string> PlainFilesBelow(const fs::path& root) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_directory()) names.insert(fs::relative(entry.path(), root).string());
    }
    return names;
}

// The installed program is stripped, and `make uninstall` takes away exactly what the install put there:
// the files that were there before stay.
TEST(Install, TheProgramHasNoDebugInformationAndUninstallRemovesExactlyWhatWasInstalled) {
    TempFolder stage, work;
    stage.Write("usr/bin/other", "another program\n");
    stage.Write("usr/share/applications/other.desktop", "[Desktop Entry]\n");
    stage.Write("usr/share/icons/hicolor/256x256/apps/other.png", "png\n");
    const std::set<std::string> before = PlainFilesBelow(stage.Path());
    ASSERT_EQ(Shell("DESTDIR=" + stage.Path() + " cmake --install " + PELLAVAN_BUILD_DIR +
                    " --prefix /usr >" + work.Path() + "/install.txt 2>&1"),
              0)
        << work.Read("install.txt");
    ASSERT_TRUE(stage.Exists("usr/bin/pellavan"));
    EXPECT_EQ(Shell("readelf -S --wide " + stage.Path() + "/usr/bin/pellavan | grep -q '\\.debug_'"), 1)
        << "the installed program carries debug information";
    const std::string uninstall = "make -s -C " + std::string(PELLAVAN_SOURCE_DIR) +
                                  " uninstall PREFIX=/usr DESTDIR=" + stage.Path() + " >" + work.Path() +
                                  "/uninstall.txt 2>&1";
    ASSERT_EQ(Shell(uninstall), 0) << work.Read("uninstall.txt");
    EXPECT_EQ(PlainFilesBelow(stage.Path()), before) << work.Read("uninstall.txt");
    EXPECT_FALSE(stage.Exists("usr/share/pellavan")) << "the game's own folders go with their files";
    EXPECT_FALSE(stage.Exists("usr/lib/pellavan"));
    EXPECT_TRUE(stage.Exists("usr/share/applications"));
    // Nothing is installed any more: a second uninstall says so and fails.
    EXPECT_NE(Shell(uninstall), 0);
    EXPECT_NE(work.Read("uninstall.txt").find("nothing installed"), std::string::npos)
        << work.Read("uninstall.txt");
}

}  // namespace
}  // namespace pellavan
