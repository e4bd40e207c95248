/*
 * Tests the script parser and the command-line parser. For scripts it covers which lines become
 * commands, that blank and comment lines are skipped, how errors report their line numbers, the
 * named keys and pad buttons with the words a recording writes back, the cap on total waiting, and
 * how an unknown command is quoted. For the command line it covers the accepted options, the
 * combinations that are refused and the range --scan accepts.
 */
#include "app/script.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/command_line.h"
#include "platform/input_keys.h"

namespace pellavan {
namespace {

TEST(Script, ReadsEveryCommandAndSkipsBlankAndCommentLines) {
    std::istringstream in(
        "# a tour\n\nwait 100\nmove 10 20\r\nclick 799 599\nkey esc\nkey C\nkey  \nsend toscreen_hall\n"
        "dump\nshot out/first.PNG\nclose\nui frmSelectPicture browse /tmp/a b.png\nuiclick "
        "frmPartitionPicture 5 6\nreload\n");
    ScriptError error;
    const auto commands = ParseScript(in, error);
    ASSERT_TRUE(commands) << error.message;
    using Kind = ScriptCommand::Kind;
    // Fifteen lines, less the comment and the blank one, give 13 commands.
    ASSERT_EQ(commands->size(), 13u);
    EXPECT_EQ((*commands)[0].kind, Kind::Wait);
    EXPECT_EQ((*commands)[0].ms, 100);
    EXPECT_EQ((*commands)[0].line, 3);
    EXPECT_EQ((*commands)[1].x, 10);
    EXPECT_EQ((*commands)[2].kind, Kind::Click);
    // "esc" is read as 27, the escape character.
    EXPECT_EQ((*commands)[3].key, 27);
    EXPECT_EQ((*commands)[4].key, 'C');
    EXPECT_EQ((*commands)[5].key, ' ');
    EXPECT_EQ((*commands)[6].text, "toscreen_hall");
    // The shot path keeps its upper-case extension, while "shot x.jpg" is among the refused lines
    // below.
    EXPECT_EQ((*commands)[8].text, "out/first.PNG");
    EXPECT_EQ((*commands)[10].kind, Kind::Ui);
    EXPECT_EQ((*commands)[10].arg, "/tmp/a b.png");
    EXPECT_EQ((*commands)[11].text, "frmPartitionPicture");
    EXPECT_EQ((*commands)[11].y, 6);
    EXPECT_EQ((*commands)[12].kind, Kind::Reload);
}

TEST(Script, ABadLineIsNamedByItsNumber) {
    const char* bad[] = {"wait",     "wait -5",    "wait 1.5", "move 1",   "click a b",  "key ab",
                         "send",     "shot x.jpg", "dump now", "jump 1 2", "ui frmDone", "reload all",
                         "key tabs", "pad",        "pad x",    "pad a b",  "touch 1",    "touch a 2"};
    for (const char* line : bad) {
        std::istringstream in(std::string("dump\n\n") + line + "\n");
        ScriptError error;
        EXPECT_FALSE(ParseScript(in, error)) << line;
        EXPECT_EQ(error.line, 3) << line;
        EXPECT_FALSE(error.message.empty());
    }
}

TEST(Script, NamedKeysPadButtonsAndTapsAndTheWordsTheyAreWrittenWith) {
    using Kind = ScriptCommand::Kind;
    struct Case {
        std::string line;
        Kind kind;
        int key;
        std::string word;  // what a recording writes back
    } cases[] = {
        {"key tab", Kind::Key, kKeyTab, "tab"},
        {"key SHIFT+TAB", Kind::Key, kKeyShiftTab, "shift+tab"},
        {"key space", Kind::Key, kKeySpace, "space"},
        {"key enter", Kind::Key, kKeyEnter, "enter"},
        {"key left", Kind::Key, kKeyLeft, "left"},
        {"key right", Kind::Key, kKeyRight, "right"},
        {"key up", Kind::Key, kKeyUp, "up"},
        {"key down", Kind::Key, kKeyDown, "down"},
        {"key esc", Kind::Key, kKeyEscape, "esc"},
        {"key t", Kind::Key, 't', ""},
        {"pad a", Kind::Pad, int(PadButton::A), "a"},
        {"pad B", Kind::Pad, int(PadButton::B), "b"},
        {"pad back", Kind::Pad, int(PadButton::Back), "back"},
        {"pad up", Kind::Pad, int(PadButton::Up), "up"},
        {"pad down", Kind::Pad, int(PadButton::Down), "down"},
        {"pad left", Kind::Pad, int(PadButton::Left), "left"},
        {"pad right", Kind::Pad, int(PadButton::Right), "right"},
    };
    // Names match whatever their case, as "SHIFT+TAB" and "pad B" show, while the word written
    // back is lower case. A plain letter key such as 't' writes back an empty word.
    for (const auto& c : cases) {
        std::istringstream in(c.line + "\n");
        ScriptError error;
        const auto commands = ParseScript(in, error);
        ASSERT_TRUE(commands) << c.line << ": " << error.message;
        EXPECT_EQ((*commands)[0].kind, c.kind) << c.line;
        EXPECT_EQ((*commands)[0].key, c.key) << c.line;
        EXPECT_EQ(c.kind == Kind::Pad ? PadWord(c.key) : KeyWord(c.key), c.word) << c.line;
    }
    std::istringstream tap("touch 120 340\n");
    ScriptError error;
    const auto commands = ParseScript(tap, error);
    ASSERT_TRUE(commands) << error.message;
    EXPECT_EQ((*commands)[0].kind, Kind::Touch);
    EXPECT_EQ((*commands)[0].x, 120);
    EXPECT_EQ((*commands)[0].y, 340);
}

TEST(Script, WaitsThatWouldRunPastTheClocksEndAreAnError) {
    const std::string most = std::to_string(kLatestScriptTimeMs);
    // A single wait of exactly kLatestScriptTimeMs fits, and a later wait of 0 adds nothing to it.
    std::istringstream fits("wait " + most + "\nwait 0\n");
    ScriptError error;
    EXPECT_TRUE(ParseScript(fits, error)) << error.message;
    std::istringstream over("wait " + most + "\ndump\nwait 1\n");
    EXPECT_FALSE(ParseScript(over, error));
    EXPECT_EQ(error.line, 3);
    std::istringstream wraps("wait 9223372036854775807\nwait 9223372036854775807\n");
    EXPECT_FALSE(ParseScript(wraps, error));
    EXPECT_EQ(error.line, 1);
}

TEST(Script, AnUnknownCommandIsQuotedPrintably) {
    struct Case {
        std::string line, shown;
    } cases[] = {
        {"fly away", "unknown command 'fly'"},
        {std::string("\x01\xff\\b\x7f\0z", 7), "unknown command '\\x01\\xff\\\\b\\x7f\\x00z'"},
        {std::string(200, 'q'), "unknown command '" + std::string(60, 'q') + "...'"},
    };
    // Non-printing bytes appear as \x and two hex digits, and a backslash is doubled. The second
    // case is built with length 7 so that it keeps its NUL byte. A 200-character name is cut to
    // its first 60 characters followed by "...".
    for (const auto& c : cases) {
        std::istringstream in(c.line + "\n");
        ScriptError error;
        EXPECT_FALSE(ParseScript(in, error));
        EXPECT_EQ(error.message, c.shown);
    }
}

TEST(CommandLine, OptionsAndTheirErrors) {
    std::string error;
    // Every option in one run: flags, plus the values for game dir, script "-", seed, backend,
    // record file and double-click time.
    auto options = ParseCommandLine(
        {"--game-dir", "g", "--headless", "--script", "-", "--seed", "42", "--backend", "gdi",
         "--skip-dialogs", "--windowed", "--record", "r.txt", "--whole-scaling", "--double-click", "250"},
        error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->gameDir, "g");
    EXPECT_EQ(options->seed, 42u);
    EXPECT_EQ(options->backend, "gdi");
    EXPECT_TRUE(options->headless && options->skipDialogs && options->windowed && options->wholeScaling);
    EXPECT_EQ(options->doubleClickMs, 250);
    // Each list must fail on its own: a lone --headless, a non-numeric seed, an unknown backend,
    // --script with no value, an unknown option, and a negative or non-numeric double-click time.
    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{{"--headless"},
                                                                              {"--seed", "x"},
                                                                              {"--backend", "vulkan"},
                                                                              {"--script"},
                                                                              {"--fast"},
                                                                              {"--double-click", "-5"},
                                                                              {"--double-click", "soon"}}) {
        EXPECT_FALSE(ParseCommandLine(bad, error)) << bad[0];
    }
    const auto check = ParseCommandLine({"--check", "--game-dir", "g"}, error);
    ASSERT_TRUE(check) << error;
    EXPECT_TRUE(check->check);
    // --check is refused together with --headless and a script.
    EXPECT_FALSE(ParseCommandLine({"--check", "--headless", "--script", "-"}, error));
    const auto json = ParseCommandLine({"--check", "--json"}, error);
    ASSERT_TRUE(json) << error;
    EXPECT_TRUE(json->json);
    const auto watch = ParseCommandLine({"--watch", "--windowed"}, error);
    ASSERT_TRUE(watch) << error;
    EXPECT_TRUE(watch->watch);
    EXPECT_FALSE(ParseCommandLine({"--json"}, error));              // JSON is the check's form
    EXPECT_FALSE(ParseCommandLine({"--check", "--watch"}, error));  // a check plays nothing to watch
    for (const char* help : {"--help", "-h"}) {
        // Help is accepted even after other options.
        const auto asked = ParseCommandLine({"--headless", help}, error);
        ASSERT_TRUE(asked) << help << ": " << error;
        EXPECT_TRUE(asked->help);
    }
}

TEST(CommandLine, AccessForOneRun) {
    std::string error;
    const auto plain = ParseCommandLine({}, error);
    ASSERT_TRUE(plain) << error;
    // With no options, captions, keys and scan are all off.
    EXPECT_FALSE(plain->captions || plain->keys || plain->scanSeconds);
    const auto options = ParseCommandLine({"--captions", "--keys", "--scan", "3"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->captions && options->keys);
    EXPECT_EQ(options->scanSeconds, 3);
    // --scan takes a whole number of seconds: 3 is accepted, while 0, 6, 2.5 and a word are
    // refused, each with an error that names --scan.
    for (const char* seconds : {"0", "6", "2.5", "soon"}) {
        EXPECT_FALSE(ParseCommandLine({"--scan", seconds}, error)) << seconds;
        EXPECT_NE(error.find("--scan"), std::string::npos);
    }
    // A --scan with no value is refused as well.
    EXPECT_FALSE(ParseCommandLine({"--scan"}, error));
}

}  // namespace
}  // namespace pellavan
