/*
 * Tests cover a FileSystem that maps Windows-style backslash paths onto a case-sensitive disk by
 * matching each component against the folder's real listing. Writes go through TextStream.
 * ReplaceFile writes a ".new" file, syncs it, renames it into place and syncs the folder,
 * returning "" on success or the error text. KeepWritesIn sends writes to a user folder and reads
 * it first. KeepWithin refuses links and paths that leave the game folder, reporting each refusal
 * through the platform warning handler. A DiskCalls subclass records the order of the system calls
 * made.
 */
#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/platform_warnings.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

using testing::TempFolder;

TEST(FileSystem, WindowsPathsFindFilesWhateverTheCase) {
    TempFolder folder;
    folder.Write("Info/Floor1/Lobby/doctor.txt", "doc");
    FileSystem files;
    const std::string root = folder.Path();
    // Each component is matched separately against what is on disk, so only the case differs
    // between the request and the result.
    EXPECT_EQ(files.ToDiskPath(root + "\\info\\FLOOR1\\lobby\\Doctor.TXT"),
              root + "/Info/Floor1/Lobby/doctor.txt");
    EXPECT_TRUE(files.FileExists(root + "\\INFO\\floor1\\LOBBY\\doctor.txt"));
    // FileExists is false for a folder; DirectoryExists answers for folders.
    EXPECT_FALSE(files.FileExists(root + "\\Info\\Floor1"));  // a folder is not a file
    EXPECT_TRUE(files.DirectoryExists(root + "\\info\\floor1"));
    // A path relative to the working folder is matched from its first component too.
    const auto working = std::filesystem::current_path();
    // This changes the working folder of the whole process; it is set back at the end, and EXPECT
    // failures do not skip that line.
    std::filesystem::current_path(root);
    // A relative request gives a relative result, with each component in the disk's case.
    EXPECT_EQ(files.ToDiskPath("INFO\\floor1\\lobby\\DOCTOR.txt"), "Info/Floor1/Lobby/doctor.txt");
    std::filesystem::current_path(working);
}

TEST(FileSystem, NewFilesTakeTheCallersCaseInTheExistingFolder) {
    TempFolder folder;
    folder.Write("Info/a.txt", "");
    FileSystem files;
    // This lookup happens before the file exists, so the write below must not be hidden by the
    // listing read here.
    EXPECT_FALSE(files.FileExists(folder.Path() + "\\info\\NewFile.txt"));  // cached listing of Info
    auto stream = files.Open(folder.Path() + "\\INFO\\NewFile.txt", FileMode::Write);
    ASSERT_NE(stream, nullptr);
    stream->Close();
    EXPECT_TRUE(folder.Exists("Info/NewFile.txt"));
    // The existing folder keeps its disk name "Info", while the new file keeps the caller's
    // "NewFile.txt".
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
    // The file is made directly on disk, not through the FileSystem, after Info has already been
    // looked up.
    folder.Write("Info/Later.txt", "x");
    EXPECT_TRUE(files.FileExists(folder.Path() + "\\Info\\later.txt"));
}

TEST(FileSystem, ExactNameWinsOverAnotherCase) {
    TempFolder folder;
    folder.Write("Info/x.txt", "lower");
    // The two names differ only in case, so a case-blind match alone could pick either of them.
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
    // Each "\\INFO\\.." pair enters Info and leaves it again, so the path keeps pointing at the
    // root while growing past 4000 characters; the ".." components stay literal in the disk path.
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
    // "asafe.txt" finds "aSAFE.txt", and "A.txt" finds the existing "a.txt", which is overwritten.
    EXPECT_TRUE(files.CopyFile(folder.Path() + "\\S\\asafe.txt", folder.Path() + "\\S\\A.txt"));
    EXPECT_EQ(folder.Read("s/a.txt"), "easy");
    // A copy from a missing source fails and leaves the target as it was.
    EXPECT_FALSE(files.CopyFile(folder.Path() + "\\S\\missing.txt", folder.Path() + "\\S\\A.txt"));
    EXPECT_EQ(folder.Read("s/a.txt"), "easy");
}

TEST(FileSystem, FailedWritesAreSeenWithTheirReason) {
    FileSystem files;
    // On Linux, /dev/full accepts an open, but every write to it fails with "No space left on
    // device".
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    std::string why;
    auto full = files.Open("/dev/full", FileMode::Write, &why);
    ASSERT_NE(full, nullptr) << why;
    full->WriteLine("lost");
    full->Close();
    // The error is read after Close, and it holds the system's text for the failure.
    EXPECT_EQ(full->Error(), "No space left on device");

    TempFolder folder;
    auto write = [](TextStream& stream) { stream.WriteLine("new"); };
    // A missing folder makes ReplaceFile return the error text instead of "".
    EXPECT_EQ(files.ReplaceFile(folder.Path() + "\\missing\\x.txt", write), "No such file or directory");
    folder.Write("x.txt", "old");
    EXPECT_EQ(files.ReplaceFile(folder.Path() + "\\X.TXT", write), "");
    // WriteLine ends each line with "\r\n".
    EXPECT_EQ(folder.Read("x.txt"), "new\r\n");
    // The ".new" file used for the replacement does not remain after success.
    EXPECT_FALSE(folder.Exists("x.txt.new"));
}

// The real calls, each written down with the file it was made on, named below the folder it began in.
class RecordedCalls final : public DiskCalls {
  public:
    explicit RecordedCalls(std::string root) : root_(std::move(root)) {}
    // Each call is passed on to the real DiskCalls; "open" is recorded whether or not it succeeds,
    // but only a successful descriptor gets a name.
    int Open(const char* path, int flags, mode_t mode) override {
        const int fd = DiskCalls::Open(path, flags, mode);
        if (fd >= 0) names_[fd] = Name(path);
        calls.push_back("open " + Name(path));
        return fd;
    }
    ssize_t Write(int fd, const void* data, size_t size) override {
        // names_[fd] yields an empty name for a descriptor this recorder never opened.
        calls.push_back("write " + names_[fd]);
        return DiskCalls::Write(fd, data, size);
    }
    int Fsync(int fd) override {
        calls.push_back("fsync " + names_[fd]);
        return DiskCalls::Fsync(fd);
    }
    int Rename(const char* from, const char* to) override {
        calls.push_back("rename " + Name(from) + " " + Name(to));
        return DiskCalls::Rename(from, to);
    }
    int Close(int fd) override {
        calls.push_back("close " + names_[fd]);
        return DiskCalls::Close(fd);
    }
    std::vector<std::string> calls;

  private:
    std::string Name(const std::string& path) const {
        // Paths under the root are shown as "./...", so the expected list does not depend on where
        // the temporary folder lives.
        return path.compare(0, root_.size(), root_) == 0 ? "." + path.substr(root_.size()) : path;
    }
    std::string root_;
    std::map<int, std::string> names_;
};

// A replaced file is on the disk before it is renamed into place, and the rename is on the disk before the
// replacement counts as done: the new file is synced before the rename, its folder after it.
TEST(FileSystem, AReplacementSyncsTheFileBeforeTheRenameAndTheFolderAfterIt) {
    TempFolder folder;
    folder.Write("s/x.txt", "old");
    RecordedCalls calls(folder.Path());
    FileSystem files;
    // calls is declared before files, so it is destroyed after files, which uses it.
    files.UseDiskCalls(calls);
    EXPECT_EQ(files.ReplaceFile(folder.Path() + "\\S\\X.txt", [](TextStream& s) { s.Write("new"); }), "");
    // The folder is opened by its disk name "./s", not the caller's "S". The rename comes only
    // after the new file is synced and closed, and the folder sync follows the rename.
    EXPECT_EQ(calls.calls,
              (std::vector<std::string>{"open ./s/x.txt.new", "write ./s/x.txt.new", "fsync ./s/x.txt.new",
                                        "close ./s/x.txt.new", "rename ./s/x.txt.new ./s/x.txt", "open ./s",
                                        "fsync ./s", "close ./s"}));
    EXPECT_EQ(folder.Read("s/x.txt"), "new");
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
    // From here on, paths under the game folder are written in the user folder and read from it
    // first.
    files.KeepWritesIn(game.Path(), user.Path() + "/");
    const std::string root = game.Path();

    // An appended file starts as the game's copy; the folders take the game's case.
    auto log = files.Open(root + "\\INFO\\floor1\\LOG.txt", FileMode::Append);
    ASSERT_NE(log, nullptr);
    log->WriteLine("added");
    log->Close();
    EXPECT_EQ(user.Read("Info/Floor1/log.txt"), "shipped\r\nadded\r\n");
    // The read finds the user's copy, not the shipped one.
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
    // Deleting log.txt removes only the user's copy, so the shipped text shows through again.
    EXPECT_TRUE(files.DeleteFile(root + "\\Info\\Floor1\\log.txt"));
    EXPECT_EQ(files.Open(root + "\\Info\\Floor1\\log.txt", FileMode::Read)->ReadAll(), "shipped\r\n");

    // The game folder itself is never written to.
    EXPECT_EQ(game.Read("Info/Floor1/log.txt"), "shipped\r\n");
    EXPECT_FALSE(game.Exists("userdata.txt"));
    EXPECT_FALSE(game.Exists("Info/Photos"));
}

}  // namespace
}  // namespace pellavan

namespace pellavan {
namespace {

using testing::TempFolder;

// A game folder kept within, a folder outside it holding a file that must stay as it is, and the warnings.
struct KeptGame {
    TempFolder game, outside;
    FileSystem files;
    std::vector<std::string> warnings;
    // Every test that uses KeptGame collects its warnings as "file: text" strings.
    KeptGame() {
        outside.Write("victim.txt", "precious");
        files.KeepWithin(game.Path());
        SetPlatformWarningHandler([this](const std::string& file, const std::string& text) {
            warnings.push_back(file + ": " + text);
        });
    }
    // The handler captures this, so it is removed before the object is gone.
    ~KeptGame() { SetPlatformWarningHandler(nullptr); }
    // Parent folders are made first because create_symlink does not make them.
    void Link(const std::string& relative, const std::string& target) const {
        std::filesystem::create_directories(
            std::filesystem::path(game.Path() + "/" + relative).parent_path());
        std::filesystem::create_symlink(target, game.Path() + "/" + relative);
    }
    // The Windows path is appended as given, so callers start it with a backslash.
    std::string Game(const std::string& windowsPath) const { return game.Path() + windowsPath; }
};

TEST(FileSystem, NoWriteGoesThroughALink) {
    auto write = [](TextStream& stream) { stream.Write("written"); };
    struct Case {
        const char* name;
        const char* link;  // below the game folder, pointing at "victim.txt" or the folder outside
        bool toFolder;
        std::function<bool(KeptGame&)> attempt;  // true when the write was made
    };
    // Each case plants a link in the game folder and then tries one kind of write through it.
    const Case cases[] = {
        {"the event log emptied", "general.txt", false,
         [](KeptGame& g) { return g.files.Open(g.Game("\\general.txt"), FileMode::Write) != nullptr; }},
        {"a log appended to", "log.txt", false,
         [](KeptGame& g) { return g.files.Open(g.Game("\\LOG.txt"), FileMode::Append) != nullptr; }},
        {"a file replaced whole", "userdata.txt", false,
         [&](KeptGame& g) { return g.files.ReplaceFile(g.Game("\\userdata.txt"), write).empty(); }},
        {"a folder on the way", "Info/GlobalReferences/images", true,
         [&](KeptGame& g) {
             return g.files.ReplaceFile(g.Game("\\Info\\GlobalReferences\\images\\victim.txt"), write)
                 .empty();
         }},
        {"a folder made through a folder link", "Info/images", true,
         [](KeptGame& g) { return g.files.CreateDirectory(g.Game("\\Info\\images\\made")); }},
        {"a file deleted through a folder link", "Info/images", true,
         [](KeptGame& g) { return g.files.DeleteFile(g.Game("\\Info\\images\\victim.txt")); }},
        {"a file copied over a link", "copy.txt", false,
         [](KeptGame& g) {
             g.game.Write("source.txt", "written");
             return g.files.CopyFile(g.Game("\\source.txt"), g.Game("\\copy.txt"));
         }},
    };
    for (const Case& c : cases) {
        KeptGame g;
        // File links point at victim.txt, and folder links point at the whole outside folder.
        g.Link(c.link, c.toFolder ? g.outside.Path() : g.outside.Path() + "/victim.txt");
        // Every attempt must fail, leave the victim's text, make nothing outside, and leave the
        // link itself in place.
        EXPECT_FALSE(c.attempt(g)) << c.name;
        EXPECT_EQ(g.outside.Read("victim.txt"), "precious") << c.name;
        EXPECT_FALSE(g.outside.Exists("made")) << c.name;
        EXPECT_TRUE(std::filesystem::is_symlink(g.game.Path() + "/" + c.link)) << c.name;
    }
}

TEST(FileSystem, APartialFileLeftAsALinkIsReplacedNotWrittenThrough) {
    KeptGame g;
    // A leftover ".new" that is a link to the victim sits where ReplaceFile writes its partial
    // file.
    g.Link("userdata.txt.new", g.outside.Path() + "/victim.txt");
    EXPECT_EQ(g.files.ReplaceFile(g.Game("\\userdata.txt"), [](TextStream& s) { s.Write("saved"); }), "");
    EXPECT_EQ(g.game.Read("userdata.txt"), "saved");
    // The link is replaced rather than followed, so the victim keeps its text and no ".new" is
    // left.
    EXPECT_EQ(g.outside.Read("victim.txt"), "precious");
    EXPECT_FALSE(g.game.Exists("userdata.txt.new"));
}

// A file layer whose disk gains a link to the outside victim just after the checks, as a racing program
// could.
class LinkPlantedBeforeOpen : public FileSystem {
  public:
    // OpenOnDisk is overridden to remove whatever is at the disk path and plant a link to the
    // victim just before the real open, after the path checks have already passed.
    LinkPlantedBeforeOpen(std::string victim, bool hard) : victim_(std::move(victim)), hard_(hard) {}

  protected:
    std::unique_ptr<TextStream> OpenOnDisk(const std::string& diskPath, FileMode mode,
                                           std::string& why) override {
        std::error_code ec;
        // The error_code overload makes a missing file no exception.
        std::filesystem::remove(diskPath, ec);
        if (hard_)
            std::filesystem::create_hard_link(victim_, diskPath);
        else
            std::filesystem::create_symlink(victim_, diskPath);
        return FileSystem::OpenOnDisk(diskPath, mode, why);
    }

  private:
    std::string victim_;
    bool hard_;
};

TEST(FileSystem, ALinkPlantedAfterTheChecksIsStillNotWrittenThrough) {
    KeptGame g;
    LinkPlantedBeforeOpen files(g.outside.Path() + "/victim.txt", false);
    files.KeepWithin(g.game.Path());
    // Each of Write, Append and Replace meets the planted link at open time and fails.
    EXPECT_EQ(files.Open(g.Game("\\general.txt"), FileMode::Write), nullptr);
    EXPECT_EQ(files.Open(g.Game("\\log.txt"), FileMode::Append), nullptr);
    EXPECT_NE(files.ReplaceFile(g.Game("\\userdata.txt"), [](TextStream& s) { s.Write("x"); }), "");
    EXPECT_EQ(g.outside.Read("victim.txt"), "precious");
    // The partial file is made new, so not even a hard link planted in its place is written into.
    LinkPlantedBeforeOpen hard(g.outside.Path() + "/victim.txt", true);
    hard.KeepWithin(g.game.Path());
    // The hard link is not a symbolic link, so refusal here comes from the partial file having to
    // be made new.
    EXPECT_NE(hard.ReplaceFile(g.Game("\\helpsys.txt"), [](TextStream& s) { s.Write("x"); }), "");
    EXPECT_EQ(g.outside.Read("victim.txt"), "precious");
}

TEST(FileSystem, ALinkToAFileIsRefusedWithItsNameAndDeletedItself) {
    KeptGame g;
    g.Link("userdata.txt", g.outside.Path() + "/victim.txt");
    // The refusal's text names the reason.
    EXPECT_EQ(g.files.ReplaceFile(g.Game("\\userdata.txt"), [](TextStream& s) { s.Write("x"); }),
              "it is a symbolic link");
    g.Link("Info/images", g.outside.Path());
    EXPECT_FALSE(g.files.CreateDirectory(g.Game("\\Info\\images\\person")));
    // The warning gives the requested path, then the disk path of the link it met.
    EXPECT_EQ(g.warnings, (std::vector<std::string>{g.Game("\\Info\\images\\person") + ": " + g.game.Path() +
                                                    "/Info/images is a symbolic link; it is not made"}));
    // Deleting a link removes the link, never what it points to.
    EXPECT_TRUE(g.files.DeleteFile(g.Game("\\userdata.txt")));
    EXPECT_FALSE(std::filesystem::is_symlink(g.game.Path() + "/userdata.txt"));
    EXPECT_EQ(g.outside.Read("victim.txt"), "precious");
}

TEST(FileSystem, PathsThatLeaveTheGameFolderAreNotRead) {
    KeptGame g;
    g.game.Write("Info/real/list.txt", "inside");
    // alias leads to a folder inside the game folder; shared leads outside it.
    g.Link("Info/alias", g.game.Path() + "/Info/real");
    g.Link("Info/shared", g.outside.Path());
    // This climbs two levels above Info and then names the outside folder by its last component.
    const std::string up = "\\Info\\..\\..\\" + std::filesystem::path(g.outside.Path()).filename().string();
    struct Case {
        std::string path;
        bool read;
    };
    for (const Case& c :
         {Case{"\\Info\\alias\\LIST.txt", true}, Case{"\\info\\real\\..\\real\\list.txt", true},
          Case{up + "\\victim.txt", false}, Case{"\\Info\\shared\\victim.txt", false}}) {
        // Warnings are cleared per case, so the count below covers only this path's two calls.
        g.warnings.clear();
        EXPECT_EQ(g.files.FileExists(g.Game(c.path)), c.read) << c.path;
        EXPECT_EQ(g.files.Open(g.Game(c.path), FileMode::Read) != nullptr, c.read) << c.path;
        // A refused path leaves exactly one warning across FileExists and Open together; a
        // readable one leaves none.
        ASSERT_EQ(g.warnings.size(), c.read ? 0u : 1u) << c.path;
        if (!c.read) {
            // rfind at position 0 is a starts-with test: the warning begins with the requested
            // path.
            EXPECT_EQ(g.warnings[0].rfind(g.Game(c.path) + ": ", 0), 0u) << g.warnings[0];
        }
    }
    // Nor written, wherever they lead.
    EXPECT_NE(g.files.ReplaceFile(g.Game(up + "\\victim.txt"), [](TextStream& s) { s.Write("x"); }), "");
    EXPECT_EQ(g.outside.Read("victim.txt"), "precious");
}

TEST(FileSystem, TextFilesPastTheLimitAreRefusedWithAWarning) {
    KeptGame g;
    g.game.Write("huge.txt", "");
    // One byte over kLargestTextFile is enough for the file to be refused.
    std::filesystem::resize_file(g.game.Path() + "/huge.txt", kLargestTextFile + 1);  // sparse: no disk used
    EXPECT_EQ(g.files.Open(g.Game("\\huge.txt"), FileMode::Read), nullptr);
    ASSERT_EQ(g.warnings.size(), 1u);
    EXPECT_EQ(g.warnings[0].rfind(g.game.Path() + "/huge.txt: it is larger than the 16 MB", 0), 0u)
        << g.warnings[0];
}

TEST(FileSystem, UnfinishedWritesAreRemovedButNotLinksOrFolders) {
    KeptGame g;
    g.game.Write("userdata.txt.new", "half");
    g.game.Write("userdata.txt", "whole");
    g.game.Write("folder.new/inside.txt", "");
    g.Link("planted.new", g.outside.Path() + "/victim.txt");
    // Only userdata.txt.new counts. The folder named ".new" and the ".new" link are kept, and so
    // is the finished userdata.txt.
    EXPECT_EQ(g.files.RemoveUnfinishedWrites(g.Game("")), 1);
    EXPECT_FALSE(g.game.Exists("userdata.txt.new"));
    EXPECT_EQ(g.game.Read("userdata.txt"), "whole");
    EXPECT_TRUE(g.game.Exists("folder.new/inside.txt"));
    EXPECT_TRUE(std::filesystem::is_symlink(g.game.Path() + "/planted.new"));
    EXPECT_EQ(g.outside.Read("victim.txt"), "precious");
}

}  // namespace
}  // namespace pellavan
