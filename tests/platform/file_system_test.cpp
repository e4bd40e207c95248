#include "platform/file_system.h"

#include <gtest/gtest.h>

#include "support/test_game.h"

namespace pellavan {
namespace {

using testing::TempFolder;

TEST(FileSystem, WindowsPathsFindFilesWhateverTheCase) {
    TempFolder folder;
    folder.Write("Info/Floor1/Lobby/doctor.txt", "doc");
    FileSystem files;
    const std::string root = folder.Path();
    EXPECT_EQ(files.ToDiskPath(root + "\\info\\FLOOR1\\lobby\\Doctor.TXT"),
              root + "/Info/Floor1/Lobby/doctor.txt");
    EXPECT_TRUE(files.FileExists(root + "\\INFO\\floor1\\LOBBY\\doctor.txt"));
    EXPECT_FALSE(files.FileExists(root + "\\Info\\Floor1"));  // a folder is not a file
    EXPECT_TRUE(files.DirectoryExists(root + "\\info\\floor1"));
}

TEST(FileSystem, NewFilesTakeTheCallersCaseInTheExistingFolder) {
    TempFolder folder;
    folder.Write("Info/a.txt", "");
    FileSystem files;
    EXPECT_FALSE(files.FileExists(folder.Path() + "\\info\\NewFile.txt"));  // cached listing of Info
    auto stream = files.Open(folder.Path() + "\\INFO\\NewFile.txt", FileMode::Write);
    ASSERT_NE(stream, nullptr);
    stream->Close();
    EXPECT_TRUE(folder.Exists("Info/NewFile.txt"));
    EXPECT_FALSE(folder.Exists("INFO"));
    // The write refreshed what is known of the folder, so the new file is found in any case.
    EXPECT_TRUE(files.FileExists(folder.Path() + "\\info\\newfile.TXT"));
    EXPECT_TRUE(files.DeleteFile(folder.Path() + "\\Info\\NEWFILE.txt"));
    EXPECT_FALSE(files.FileExists(folder.Path() + "\\Info\\NewFile.txt"));
}

TEST(FileSystem, FilesMadeByOthersAfterAListingAreStillFound) {
    TempFolder folder;
    folder.Write("Info/a.txt", "");
    FileSystem files;
    EXPECT_TRUE(files.FileExists(folder.Path() + "\\Info\\A.TXT"));
    folder.Write("Info/Later.txt", "x");
    EXPECT_TRUE(files.FileExists(folder.Path() + "\\Info\\later.txt"));
}

TEST(FileSystem, ExactNameWinsOverAnotherCase) {
    TempFolder folder;
    folder.Write("Info/x.txt", "lower");
    folder.Write("Info/X.txt", "upper");
    FileSystem files;
    EXPECT_EQ(files.ToDiskPath(folder.Path() + "\\Info\\X.txt"), folder.Path() + "/Info/X.txt");
    EXPECT_EQ(files.ToDiskPath(folder.Path() + "\\Info\\x.txt"), folder.Path() + "/Info/x.txt");
}

TEST(FileSystem, LongPathsMapComponentByComponentUpToTheSystemsLimit) {
    TempFolder folder;
    folder.Write("Info/a.txt", "x");
    FileSystem files;
    std::string windows = folder.Path(), disk = folder.Path();
    while (windows.size() < 4000) {
        windows += "\\INFO\\..";
        disk += "/Info/..";
    }
    EXPECT_EQ(files.ToDiskPath(windows + "\\info\\A.TXT"), disk + "/Info/a.txt");
    EXPECT_TRUE(files.FileExists(windows + "\\info\\A.TXT"));
    // Past the limit nothing is matched or found.
    const std::string tooLong = windows + std::string(5000, 'x') + "\\info\\A.TXT";
    EXPECT_TRUE(FileSystem::IsTooLong(tooLong));
    EXPECT_FALSE(files.FileExists(tooLong));
}

TEST(FileSystem, CopyReplacesTheTarget) {
    TempFolder folder;
    folder.Write("s/aSAFE.txt", "easy");
    folder.Write("s/a.txt", "old");
    FileSystem files;
    EXPECT_TRUE(files.CopyFile(folder.Path() + "\\S\\asafe.txt", folder.Path() + "\\S\\A.txt"));
    EXPECT_EQ(folder.Read("s/a.txt"), "easy");
    EXPECT_FALSE(files.CopyFile(folder.Path() + "\\S\\missing.txt", folder.Path() + "\\S\\A.txt"));
    EXPECT_EQ(folder.Read("s/a.txt"), "easy");
}

TEST(FileSystem, FailedWritesAreSeenWithTheirReason) {
    FileSystem files;
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    std::string why;
    auto full = files.Open("/dev/full", FileMode::Write, &why);
    ASSERT_NE(full, nullptr) << why;
    full->WriteLine("lost");
    full->Close();
    EXPECT_EQ(full->Error(), "No space left on device");

    TempFolder folder;
    auto write = [](TextStream& stream) { stream.WriteLine("new"); };
    EXPECT_EQ(files.ReplaceFile(folder.Path() + "\\missing\\x.txt", write), "No such file or directory");
    folder.Write("x.txt", "old");
    EXPECT_EQ(files.ReplaceFile(folder.Path() + "\\X.TXT", write), "");
    EXPECT_EQ(folder.Read("x.txt"), "new\r\n");
    EXPECT_FALSE(folder.Exists("x.txt.new"));
}

}  // namespace
}  // namespace pellavan

namespace pellavan {
namespace {

TEST(FileSystem, ARedirectedGameFolderWritesToTheUserFolderAndReadsItFirst) {
    testing::TempFolder game, user;
    game.Write("Info/Floor1/log.txt", "shipped\r\n");
    game.Write("Info/Floor1/plain.txt", "from the game\r\n");
    FileSystem files;
    files.KeepWritesIn(game.Path(), user.Path() + "/");
    const std::string root = game.Path();

    // An appended file starts as the game's copy; the folders take the game's case.
    auto log = files.Open(root + "\\INFO\\floor1\\LOG.txt", FileMode::Append);
    ASSERT_NE(log, nullptr);
    log->WriteLine("added");
    log->Close();
    EXPECT_EQ(user.Read("Info/Floor1/log.txt"), "shipped\r\nadded\r\n");
    EXPECT_EQ(files.Open(root + "\\info\\floor1\\log.txt", FileMode::Read)->ReadAll(),
              "shipped\r\nadded\r\n");

    // Untouched files are read from the game; a whole new file and a folder go to the user folder.
    EXPECT_EQ(files.ToDiskPath(root + "\\info\\floor1\\PLAIN.txt"), root + "/Info/Floor1/plain.txt");
    EXPECT_EQ(files.ReplaceFile(root + "\\userdata.txt", [](TextStream& s) { s.WriteLine("saved"); }), "");
    EXPECT_TRUE(files.CreateDirectory(root + "\\Info\\Photos"));
    EXPECT_EQ(user.Read("userdata.txt"), "saved\r\n");
    EXPECT_TRUE(user.Exists("Info/Photos"));
    EXPECT_TRUE(files.FileExists(root + "\\USERDATA.TXT"));

    // Deleting removes the user's copy; the game's own copy is what is read again.
    EXPECT_TRUE(files.DeleteFile(root + "\\userdata.txt"));
    EXPECT_FALSE(files.FileExists(root + "\\userdata.txt"));
    EXPECT_TRUE(files.DeleteFile(root + "\\Info\\Floor1\\log.txt"));
    EXPECT_EQ(files.Open(root + "\\Info\\Floor1\\log.txt", FileMode::Read)->ReadAll(), "shipped\r\n");

    EXPECT_EQ(game.Read("Info/Floor1/log.txt"), "shipped\r\n");
    EXPECT_FALSE(game.Exists("userdata.txt"));
    EXPECT_FALSE(game.Exists("Info/Photos"));
}

}  // namespace
}  // namespace pellavan
