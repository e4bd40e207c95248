/*
 * Runs the content check over a copy of the demo game, both as the built binary with --check and
 * through RunContentCheck directly, and compares the report word for word. Each case copies the
 * demo into a fresh TempFolder, plants one mistake with Replace or Write, and expects a message at
 * the file and line where the mistake lies. The cases expect status 0 when only warnings are found
 * and 1 when any error is, and the binary's run must leave the game folder's files as they were.
 * With --json each finding becomes one JSON object per line with the same file, line, severity and
 * text.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>

#include "app/content_check.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

using testing::TempFolder;

// Every file below a folder, relative to it.
std::set<std::string> FilesBelow(const std::string& folder) {
    // A set, so the comparison ignores the order the iterator visits entries in; folders are
    // listed as well as files, since the iterator yields both.
    std::set<std::string> files;
    // Paths relative to the folder, so the listing before and after the run compares entry by
    // entry.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        files.insert(std::filesystem::relative(entry.path(), folder).string());
    return files;
}

// Puts `to` in place of the first `from` in a file of the game; the fault must land.
void Replace(const TempFolder& game, const std::string& file, const std::string& from,
             const std::string& to) {
    std::string text = game.Read(file);
    const size_t at = text.find(from);
    // An ASSERT in a void helper returns from Replace only, so a missing pattern leaves the file
    // untouched and marks the test failed, rather than letting it check a game with nothing
    // planted.
    ASSERT_NE(at, std::string::npos) << file << " holds no " << from;
    // Only the first match is replaced; replace edits text in place and returns it, so the edited
    // text is what gets written.
    game.Write(file, text.replace(at, from.size(), to));
}

TEST(ContentCheck, TheDemoIsCleanAndItsFolderUntouched) {
    TempFolder game, work;
    game.CopyDemoGame();
    // Taken before the run, so any file the check creates, removes or renames shows as a
    // difference afterwards.
    const auto before = FilesBelow(game.Path());
    // Standard output and errors both go to out.txt, so an empty file means nothing at all was
    // reported.
    const std::string command = std::string(PELLAVAN_BINARY) + " --check --game-dir " + game.Path() + " >" +
                                work.Path() + "/out.txt 2>&1";
    // std::system returns a wait status; WIFEXITED rules out death by a signal before WEXITSTATUS
    // reads the exit code.
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    EXPECT_EQ(work.Read("out.txt"), "");
    EXPECT_EQ(FilesBelow(game.Path()), before);
}

TEST(ContentCheck, NumbersOutOfRangeInTheMiniGamesFilesAreWarnedAtTheirLines) {
    TempFolder game, work;
    game.CopyDemoGame();
    // The play-area number 1 becomes 70000, more than a 16-bit field holds.
    Replace(game, "Info/spacegame/spacegamefile.txt", "spacegame\r\n1\r\n", "spacegame\r\n70000\r\n");
    // An enemy's y of 140 becomes 630, below the 600-high screen's last row 599.
    Replace(game, "Info/shooterdata.txt", "110 140", "110 630");
    // The goal's last number 10 becomes 12, which the check reads as a grid column outside -1 to
    // 11.
    Replace(game, "Info/Floor3/machine/board1.txt",
            "goal\r\n0\r\n0\r\n0\r\n0\r\n1\r\nFalse\r\n0\r\n0\r\n10\r\n",
            "goal\r\n0\r\n0\r\n0\r\n0\r\n1\r\nFalse\r\n0\r\n0\r\n12\r\n");
    const std::string command = std::string(PELLAVAN_BINARY) + " --check --game-dir " + game.Path() + " >" +
                                work.Path() + "/out.txt 2>&1";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    // All three findings are warnings: the play-area number is clamped to 32767 and the other two
    // are skipped, so the exit status stays 0.
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    EXPECT_EQ(
        work.Read("out.txt"),
        "Info/Floor3/machine/board1.txt:64: warning: grid column '12' is outside -1 to 11; the piece is "
        "skipped\n"
        "Info/shooterdata.txt:1: warning: an enemy's y '630' is outside 0 to 599; the point is skipped\n"
        "Info/spacegame/spacegamefile.txt:2: warning: the play-area number '70000' is outside -32768 to "
        "32767; taken as 32767\n");
}

TEST(ContentCheck, JsonLinesCarryTheSameFindings) {
    TempFolder game, work;
    game.CopyDemoGame();
    const std::string room = "Info/Floor1/patientroomdoor1/";
    // Naming anime.txt points at a file that does not exist, an error.
    Replace(game, room + "patientroomdoor1data.txt", "anim.txt", "anime.txt");
    // Removing the scripts line and the type word makes bunnydata.txt end early, a warning.
    Replace(game, room + "bunnydata.txt", "<CurrentDirectory>\\bunnyscripts.txt\r\npatient\r\n", "");
    const std::string command = std::string(PELLAVAN_BINARY) + " --check --json --game-dir " + game.Path() +
                                " >" + work.Path() + "/out.txt 2>&1";
    // The one error makes the exit status 1, even with a warning beside it.
    EXPECT_EQ(testing::Shell(command), 1);
    // Quotes inside a finding's text come out escaped as \" within the JSON string.
    EXPECT_EQ(work.Read("out.txt"),
              "{\"file\":\"" + room +
                  "bunnydata.txt\",\"line\":3,\"severity\":\"warning\",\"text\":\"the data file "
                  "ends early; the missing files count as \\\"nothing\\\"\"}\n"
                  "{\"file\":\"" +
                  room +
                  "patientroomdoor1data.txt\",\"line\":2,\"severity\":\"error\",\"text\":"
                  "\"names " +
                  room + "patientroomdoor1anime.txt, which does not exist\"}\n");
}

TEST(ContentCheck, EachFaultIsReportedAtItsLine) {
    // Shared by the cases that edit the bunny's patient room.
    const std::string room = "Info/Floor1/patientroomdoor1/";
    // fault names the case in failure messages, make plants it in the copy, expected is the whole
    // report, and status is what RunContentCheck must return.
    const struct {
        const char* fault;
        std::function<void(const TempFolder&)> make;
        std::string expected;
        int status;
    } cases[] = {
        {"a missing file",
         [&](const TempFolder& g) { Replace(g, room + "patientroomdoor1data.txt", "anim.txt", "anime.txt"); },
         room + "patientroomdoor1data.txt:2: error: names " + room +
             "patientroomdoor1anime.txt, which does not exist\n",
         1},
        {"an unknown type word",
         [&](const TempFolder& g) { Replace(g, room + "bunny.txt", "patient", "patiant"); },
         room + "bunny.txt:1: warning: type word 'patiant' names no object kind; no object is built\n", 0},
        {"a frame the frames file lacks",
         [&](const TempFolder& g) { Replace(g, room + "bunnyanim.txt", "bunnysad2", "bunnysad3"); },
         room + "bunnyanim.txt:7: warning: animation 'sad' names frame 'bunnysad3', which the frames file "
                "lacks; "
                "the animation is skipped\n",
         0},
        {"a region outside its frame",
         [&](const TempFolder& g) { Replace(g, room + "bunnyregions.txt", "208", "300"); },
         room + "bunnyregions.txt:11: warning: region 'arm' (160, 172) to (300, 256) reaches outside its "
                "frame of "
                "240 x 300\n",
         0},
        {"an unreachable screen",
         [](const TempFolder& g) {
             // A complete screen whose data names no files, so the only finding is that nothing
             // leads to it.
             g.Write("Info/spare/spare.txt",
                     "hall\r\nspare\r\n0\r\n0\r\n800\r\n600\r\n<CurrentDirectory>\\sparedata."
                     "txt\r\nnothing\r\n\r\n");
             g.Write("Info/spare/sparedata.txt", "nothing\r\nnothing\r\nnothing\r\nnothing\r\nscreen\r\n");
             g.Write("Info/screens.txt", g.Read("Info/screens.txt") + "\\Info\\spare\\spare.txt\r\n");
         },
         "Info/screens.txt:17: warning: screen 'spare' is never entered: no script sends cs_spare or "
         "subgame_spare\n",
         0},
        {"a sound no file backs",
         [&](const TempFolder& g) {
             // One missing sound file gives two findings: a warning where the sound is declared
             // and an error where a script plays it, which raises the status to 1.
             std::filesystem::remove(g.Path() + "/" + room + "sounds/heartbeat.wma");
         },
         room +
             "bunnysounds.txt:26: warning: sound 'heartbeat' has no file to play: heartbeat.wma is "
             "missing\n" +
             room +
             "scripts/bunnybetter.txt:6: error: sound 'heartbeat' of object 'bunny' has no file to play\n",
         1},
        {"a state the object lacks",
         [&](const TempFolder& g) { Replace(g, room + "scripts/bunnybetter.txt", "better2", "better3"); },
         room + "scripts/bunnybetter.txt:2: error: object 'bunny' has no state 'better3'\n", 1},
        {"a sound the object lacks",
         [&](const TempFolder& g) { Replace(g, room + "scripts/bunnybetter.txt", "hurts2", "hurts3"); },
         room + "scripts/bunnybetter.txt:8: error: object 'bunny' has no sound 'hurts3'\n", 1},
        {"a message nothing accepts",
         [&](const TempFolder& g) { Replace(g, room + "scripts/bunnybetter.txt", "floordone", "floordown"); },
         room +
             "scripts/bunnybetter.txt:3: error: no object accepts the message 'playfloordown' sent by object "
             "'bunny'\n",
         1},
        {"a word that is no statement",
         [&](const TempFolder& g) {
             // A misspelt statement word is an error, and the message lists the words that are
             // accepted.
             Replace(g, room + "scripts/bunnybetter.txt", "runsound hurts2", "rnsound hurts2");
         },
         room + "scripts/bunnybetter.txt:8: error: 'rnsound' is not a statement (change, runstate, runsound, "
                "mtp or a "
                "showtype_ message)\n",
         1},
        {"a statement brought in by a subscript",
         [&](const TempFolder& g) {
             // The subscript's own statement is checked, and the error is reported at laugh.txt's
             // line, not at the script that brought it in.
             Replace(g, room + "scripts/bunnyhappy.txt", "runsound giggle",
                     "subscript <CurrentDirectory>\\scripts\\laugh.txt");
             g.Write(room + "scripts/laugh.txt", "runsound giggel\r\n");
         },
         room + "scripts/laugh.txt:1: error: object 'bunny' has no sound 'giggel'\n", 1},
        {"a script without its closing line",
         [&](const TempFolder& g) { Replace(g, room + "scripts/bunnyhappy.txt", "endif", ""); },
         room + "scripts/bunnyhappy.txt:1: warning: script bunnyhappy: a block has no closing line and ends "
                "at the "
                "end of the file\n",
         0},
        {"a shared object placed elsewhere than on the other screens",
         [](const TempFolder& g) {
             // quit1 is placed at y 20 on the first floor's hall; moving it to 40 here gives a
             // warning naming both places.
             Replace(g, "Info/Floor2/hall2/floor2hallchildren.txt", "GlobalObject_quit1 xpos_700 ypos_20",
                     "GlobalObject_quit1 xpos_700 ypos_40");
         },
         "Info/Floor2/hall2/floor2hallchildren.txt:5: warning: shared object 'quit1' is placed at (700, 40) "
         "here but at (700, 20) by Info/Floor1/hall1/floor1hall1children.txt:4; it stays wherever the screen "
         "shown last put it\n",
         0},
        {"'else if' written with a space",
         [&](const TempFolder& g) {
             // Written with a space, the branch is read as a plain else, so the check warns
             // instead of failing.
             Replace(g, room + "scripts/bunnysick.txt", "elseif action = *hand", "else if action = *hand");
         },
         room + "scripts/bunnysick.txt:4: warning: 'else if' is read as 'else': the branch runs on every "
                "action, whatever follows; write 'elseif'\n",
         0},
        {"a keyword inside a word of a begin block",
         [&](const TempFolder& g) {
             g.Write(room + "scripts/bunnyhappy.txt",
                     "begin\r\nrunsound giggle\r\nchange sendoff\r\nend\r\n");
         },
         room + "scripts/bunnyhappy.txt:3: warning: this line closes its begin block instead of running: the "
                "word 'sendoff' holds the keyword 'end', and keywords are found inside words; rename it or "
                "write the keyword first\n",
         0},
        {"a keyword inside a word ends an if block early",
         [&](const TempFolder& g) {
             // friendmouseclick holds 'end' in 'friend', so the elseif line closes the if block.
             Replace(g, room + "scripts/bunnysick.txt", "elseif action = *handmouseclick",
                     "elseif action = *friendmouseclick");
         },
         room + "scripts/bunnysick.txt:4: warning: this line closes its if block: the word "
                "'*friendmouseclick' holds the keyword 'end', and keywords are found inside words; rename it "
                "or write the keyword first\n",
         0},
        {"a header size a 16-bit field cannot hold",
         [&](const TempFolder& g) { Replace(g, room + "bunny.txt", "240\r\n300", "70000\r\n300"); },
         room + "bunny.txt:5: warning: the width '70000' is outside -32768 to 32767; taken as 32767\n", 0},
        {"a negative frame size",
         [](const TempFolder& g) {
             // A negative height is a warning in the frames file, and each script that shows the
             // animation using that frame gets an error, so the status is 1.
             Replace(g, "Info/Floor1/common/images/backarrowframes.txt", "110\r\n90\r\n", "110\r\n-90\r\n");
         },
         "Info/Floor1/common/images/backarrowframes.txt:8: warning: frame 'backarrow': the height '-90' is "
         "negative\n"
         "Info/Floor1/common/scripts/backarrowclick.txt:2: error: state 'default' of object 'backarrow' "
         "shows "
         "animation 'normal', which is missing or names a frame that is missing or too large\n"
         "Info/GlobalReferences/scripts/common/hover.txt:4: error: state 'default' of object 'backarrow' "
         "shows "
         "animation 'normal', which is missing or names a frame that is missing or too large\n",
         1},
        {"an animation interval of 0",
         [&](const TempFolder& g) { Replace(g, room + "bunnyanim.txt", "sad\r\n500\r\n", "sad\r\n0\r\n"); },
         room + "bunnyanim.txt:4: warning: the interval '0' is 0 ms: the animation steps as fast as the "
                "game's timers can fire\n",
         0},
        {"a region edge a 16-bit field cannot hold",
         [&](const TempFolder& g) { Replace(g, room + "bunnyregions.txt", "208", "40000"); },
         room +
             "bunnyregions.txt:11: warning: region 'arm' (160, 172) to (32767, 256) reaches outside its "
             "frame of 240 x 300\n" +
             room +
             "bunnyregions.txt:14: warning: the region's right edge '40000' is outside -32768 to 32767; "
             "taken as 32767\n",
         0},
        {"a frame offset of stable+0, which stops the game",
         [&](const TempFolder& g) { Replace(g, room + "images/bunnyframes.txt", "stable", "stable+0"); },
         room + "images/bunnyframes.txt:3: error: Cannot have the line 'stable+0'\n", 1},
    };
    // Each case gets its own fresh copy of the demo, so one case's mistake never shows in
    // another's report.
    for (const auto& c : cases) {
        TempFolder game;
        game.CopyDemoGame();
        c.make(game);
        std::ostringstream out;
        // RunContentCheck writes the report to out and returns the status compared below, without
        // starting the binary.
        const int status = RunContentCheck(game.Path(), out);
        EXPECT_EQ(out.str(), c.expected) << c.fault;
        EXPECT_EQ(status, c.status) << c.fault;
    }
}

}  // namespace
}  // namespace pellavan
