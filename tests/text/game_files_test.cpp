/*
 * Checks how data paths are resolved and how game text files are opened, read, written and cleaned
 * up. Path tests call the pure functions directly. File tests run over a TestGame and pass its
 * context, so a failure shows either as a "messagebox:" line from TakeOutput or as a "pellavan:"
 * warning from TakeLog, and which of the two appears is part of what is checked. Both takes empty
 * what they return, so each expectation sees only what came after the one before it.
 */
#include "text/game_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "logic/help_flags.h"
#include "shell/settings.h"
#include "shell/start_game.h"
#include "support/faulty_disk.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

using testing::TestGame;

TEST(ObjectPaths, ObjectDirectoryIsRelativeToTheGameFolder) {
    const std::string game = "/games/kid";
    // The directory is what follows the game folder, up to and including the last backslash. A
    // path without the game folder in front is used whole, and one with no backslash after the
    // folder gives an empty text.
    EXPECT_EQ(GetObjectDirectory(game, game + "\\Info\\rolemodel\\patientobj.txt"), "\\Info\\rolemodel\\");
    EXPECT_EQ(GetObjectDirectory(game, "\\Info\\x.txt"), "\\Info\\");
    EXPECT_EQ(GetObjectDirectory(game, game + "patientobj.txt"), "");
}

// Each case gives the object's directory, the reference as data writes it, and the path expected;
// directive names match whatever their case.
TEST(ObjectPaths, DirectivesResolveFirstMatchOnly) {
    struct Case {
        std::string directory, reference, expected;
    } cases[] = {
        {"\\Info\\rolemodel\\", "<CurrentDirectory>\\a.txt", "\\Info\\rolemodel\\a.txt"},
        {"\\Info\\rolemodel\\", "<currentdirectory>\\a.txt", "\\Info\\rolemodel\\a.txt"},
        {"\\Info\\rolemodel\\", "<PreviousDirectory>\\a.txt", "\\Info\\a.txt"},
        {"\\Info\\Floor1\\lobby\\", "<PREVIOUSDIRECTORY>\\b\\a.txt", "\\Info\\Floor1\\b\\a.txt"},
        {"\\Info\\rolemodel\\", "<GlobalDirectory>\\a.txt", "\\Info\\GlobalReferences\\a.txt"},
        {"\\Info\\rolemodel\\", "\\Info\\a.txt", "\\Info\\a.txt"},
        // Current wins over Global and leaves the other directive in the path.
        {"\\Info\\x\\", "<GlobalDirectory>\\<CurrentDirectory>\\a.txt",
         "\\Info\\x\\<GlobalDirectory>\\a.txt"},
        // Wherever a directive stands, the directory goes in front of the whole rest.
        {"\\Info\\x\\", "sub\\<CurrentDirectory>\\a.txt", "\\Info\\x\\sub\\a.txt"},
        // A directory without a parent resolves against the game folder itself.
        {"", "<PreviousDirectory>\\a.txt", "\\a.txt"},
        {"\\Info\\", "<PreviousDirectory>\\a.txt", "\\a.txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResolvePathDirectives(c.directory, c.reference), c.expected)
            << c.directory << " + " << c.reference;
    }
}

TEST(GameFiles, MissingFileIsReportedAndGivesNothing) {
    TestGame game;
    const std::string path = game.context.GamePath + "\\Info\\missing.txt";
    // Read without create on a missing file gives null and one message box naming the full path.
    EXPECT_EQ(OpenGameTextFile(game.context, path, FileMode::Read, false), nullptr);
    EXPECT_EQ(game.TakeOutput(), "messagebox: Pellavan | File " + path + " not found\n");
    // With create the file is made, and no message is shown.
    game.folder.Write("Info/other.txt", "");
    // The Info folder already exists through other.txt, so only the file itself has to be made.
    EXPECT_NE(OpenGameTextFile(game.context, path, FileMode::Append, true), nullptr);
    EXPECT_EQ(game.TakeOutput(), "");
}

TEST(GameFiles, APathLongerThanTheSystemTakesIsRefusedWithOneWarning) {
    TestGame game;
    game.folder.Write("Info/a.txt", "");
    // A megabyte of existing folders, as one damaged data line can hold.
    std::string path = game.context.GamePath;
    while (path.size() < (1u << 20)) path += "\\Info\\.";
    path += "\\a.txt";
    // The open is refused with create as well, so the long path never reaches file creation.
    for (bool create : {false, true})
        EXPECT_EQ(OpenGameTextFile(game.context, path, FileMode::Read, create), nullptr);
    const std::string warnings = game.TakeLog();
    EXPECT_EQ(game.TakeOutput(), "");  // no "not found" box: the data is at fault, not a missing file
    EXPECT_NE(warnings.find("characters long, more than the system takes"), std::string::npos)
        << warnings.substr(0, 300);
    // rfind at position 0 checks that the warning starts with the prefix and the start of the
    // path.
    EXPECT_EQ(warnings.rfind("pellavan: " + game.context.GamePath, 0), 0u);
    // The bound shows that the log holds a shortened path, not the whole megabyte.
    EXPECT_LT(warnings.size(), 1000u);  // the start of the path, not all of it
}

TEST(GameFiles, ModesReadWriteAndAppendWithCrLf) {
    TestGame game;
    const std::string path = game.context.GamePath + "\\Notes.txt";
    // Write with create makes the file. Append adds after its content, and every WriteLine ends
    // with CR LF.
    auto write = OpenGameTextFile(game.context, path, FileMode::Write, true);
    write->WriteLine("one");
    // Each stream is closed before the next one opens the same file and before the folder reads
    // it.
    write->Close();
    auto append = OpenGameTextFile(game.context, path, FileMode::Append, false);
    append->WriteLine("two");
    append->Close();
    EXPECT_EQ(game.folder.Read("Notes.txt"), "one\r\ntwo\r\n");
    // Writing empties the file first.
    auto again = OpenGameTextFile(game.context, path, FileMode::Write, false);
    again->WriteLine("three");
    again->Close();
    EXPECT_EQ(game.folder.Read("Notes.txt"), "three\r\n");
}

TEST(GameFiles, LinesAreReadWithoutTheirEnds) {
    TestGame game;
    // LF and CR LF ends are both stripped, the empty line between two CR LFs is kept, and a last
    // line without an end is still returned.
    game.folder.Write("Info/mixed.txt", "a\r\nb\nc\r\n\r\nlast");
    auto stream =
        OpenGameTextFile(game.context, game.context.GamePath + "\\Info\\mixed.txt", FileMode::Read, false);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(ReadAllLines(*stream), (std::vector<std::string>{"a", "b", "c", "", "last"}));
    EXPECT_TRUE(stream->AtEndOfStream());
}

TEST(GameFiles, AppendFileLinesFollowsGlobalDirectory) {
    TestGame game;
    game.folder.Write("Info/GlobalReferences/list.txt", "x\r\ny\r\n");
    std::vector<std::string> lines{"first"};
    // <GlobalDirectory> resolves to \Info\GlobalReferences\, and the file's lines go after the
    // ones already held.
    AppendFileLines(game.context, "<GlobalDirectory>\\list.txt", lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "x", "y"}));
    // A missing file adds nothing and shows the usual "not found" box.
    AppendFileLines(game.context, "\\Info\\nothere.txt", lines);
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_NE(game.TakeOutput().find("not found"), std::string::npos);
}

TEST(GameFiles, ADataPathThatLeavesTheGameFolderIsTreatedAsMissing) {
    TestGame game;
    testing::TempFolder outside;
    outside.Write("secret.txt", "secret\r\n");
    // From \Info\rolemodel\, three ".." steps climb above the game folder into the system
    // temporary folder, where the other TempFolder lies; its name then leads to a real file.
    const std::string reference = "<CurrentDirectory>\\..\\..\\..\\" +
                                  std::filesystem::path(outside.Path()).filename().string() + "\\secret.txt";
    const std::string path = game.context.GamePath + ResolvePathDirectives("\\Info\\rolemodel\\", reference);
    EXPECT_EQ(OpenGameTextFile(game.context, path, FileMode::Read, false), nullptr);
    // The user sees only the missing-file box. The log states the actual reason.
    EXPECT_EQ(game.TakeOutput(), "messagebox: Pellavan | File " + path + " not found\n");
    const std::string log = game.TakeLog();
    EXPECT_NE(log.find("secret.txt: it lies outside the game folder"), std::string::npos) << log;
}

TEST(GameFiles, UnfinishedWritesGoFromEveryFolderTheGameWritesTo) {
    TestGame game;
    const char* const partials[] = {"userdata.txt.new", "Info/GlobalReferences/scripts/a.txt.new",
                                    "Info/GlobalReferences/images/person/face.bmp.new"};
    // Unfinished writes end in ".new" and lie in the game folder, its scripts folder and its
    // person images folder.
    for (const char* partial : partials) game.folder.Write(partial, "half");
    game.folder.Write("Info/data.new", "not the game's to remove");
    RemoveUnfinishedWrites(game.context);
    for (const char* partial : partials) EXPECT_FALSE(game.folder.Exists(partial)) << partial;
    // A ".new" file in a folder the game does not write to is left in place.
    EXPECT_TRUE(game.folder.Exists("Info/data.new"));
}

TEST(GameFiles, DeleteFileIfExistsRemovesReadOnlyFiles) {
    TestGame game;
    game.folder.Write("locked.txt", "x");
    ::chmod((game.folder.Path() + "/locked.txt").c_str(), 0444);
    // The upper-case name still finds locked.txt.
    DeleteFileIfExists(game.context, game.context.GamePath + "\\LOCKED.TXT");
    EXPECT_FALSE(game.folder.Exists("locked.txt"));
    DeleteFileIfExists(game.context, game.context.GamePath + "\\locked.txt");  // nothing there: no harm
    EXPECT_EQ(game.TakeOutput(), "");
}

TEST(GameFiles, AFileThatCannotBeWrittenIsReportedOnceWithItsRealCause) {
    TestGame game;
    const std::string path = game.context.GamePath + "\\missing\\general.txt";
    // The folder "missing" does not exist, so both calls fail with ENOENT.
    EXPECT_EQ(OpenGameTextFile(game.context, path, FileMode::Write, true), nullptr);
    EXPECT_FALSE(WriteGameTextFile(game.context, path, [](TextStream& stream) { stream.WriteLine("x"); }));
    const std::string log = game.TakeLog();
    // Only one box appears for the two failures, and it carries the system's reason.
    EXPECT_EQ(game.TakeOutput(), "messagebox: Pellavan | Could not save " + path +
                                     ": No such file or directory. It keeps what it held before.\n");
    EXPECT_NE(log.find(path + ": cannot be written (No such file or directory)"), std::string::npos) << log;
}

TEST(GameFiles, EveryFileTheGameWritesKeepsItsOldContentOnAFullDisk) {
    testing::FaultyDisk disk;
    // The game works through FaultyDisk. The old contents were written through the folder, before
    // the fault is armed.
    TestGame game(disk);
    const char* const names[] = {"personalize.txt", "GraphicsMode.txt", "DifficultyLevel.txt", "HelpSys.txt",
                                 "GameRunning.txt"};
    for (const char* name : names) game.folder.Write(name, "old\r\n");
    disk.fault = testing::FaultyDisk::Fault::FullAfter;
    auto writeAll = [&] {
        // Together these three writers cover the five files in names.
        SavePromptSettings(game.context);
        WriteHelpFlags(game.context, {true, true, true, true, true});
        WriteRunMarker(game.context, true);
    };
    writeAll();
    const std::string shown = game.TakeOutput();
    writeAll();  // a file already reported is not shown again
    game.TakeLog();
    for (const char* name : names) {
        // Every file keeps its old content, and the first round shows one box per file with
        // ENOSPC's message.
        EXPECT_EQ(game.folder.Read(name), "old\r\n") << name;
        EXPECT_NE(
            shown.find("Could not save " + game.context.GamePath + "\\" + name + ": No space left on device"),
            std::string::npos)
            << shown;
    }
    // The second round shows nothing, because each file was already reported.
    EXPECT_EQ(game.TakeOutput(), "");
}

TEST(GameFiles, AGameFolderThatCannotBeWrittenIsToldOnceAndLeftAlone) {
    TestGame game;
    // After this, writes are dropped: the settings and run marker are not saved, and opening for
    // writing gives null.
    PlayWithoutSaving(game.context, "Read-only file system");
    SavePromptSettings(game.context);
    WriteRunMarker(game.context, true);
    EXPECT_EQ(OpenGameTextFile(game.context, game.context.GamePath + "\\general.txt", FileMode::Write, true),
              nullptr);
    game.TakeLog();
    EXPECT_EQ(game.TakeOutput(), "messagebox: Pellavan | The game folder " + game.context.GamePath +
                                     " cannot be written (Read-only file system). You can play, but nothing "
                                     "will be saved.\n");
    // An empty folder shows that none of the three calls created a file.
    EXPECT_TRUE(std::filesystem::is_empty(game.folder.Path()));
}

}  // namespace
}  // namespace pellavan
