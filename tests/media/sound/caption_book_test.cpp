/*
 * Tests CaptionBook against caption files written into a TestGame's folder. Load reads
 * Info/captions.txt through the game context, Find looks up a sound path, and the game's log and
 * output show what loading reported. The cases pin down how paths are matched, how a missing file
 * and malformed lines are treated, and that only a context with CheckingContent set makes loading
 * check that each captioned sound exists on disk.
 */
#include "media/sound/caption_book.h"

#include <gtest/gtest.h>

#include "support/test_game.h"

namespace pellavan {
namespace {

using testing::TestGame;

TEST(CaptionBook, ASoundIsFoundHoweverItsPathIsSpelled) {
    TestGame game;
    // Each line is a path, a tab, then the caption, ending in CR LF. The blank middle line has to
    // be skipped silently, because the log is expected to be empty at the end.
    game.folder.Write("Info/captions.txt",
                      "\\Info\\Doctor\\sounds\\hello.wav\tHello there!\r\n"
                      "\r\n"
                      "\\Info\\intro\\welcome.wma\tWelcome!\tand a tab\r\n");
    CaptionBook book;
    book.Load(game.context);
    const std::string root = game.context.GamePath;
    // Matching ignores case, accepts either slash, treats .wav and .wma as the same sound and
    // accepts the game's root in front. Only the first tab splits a line, so a later tab stays in
    // the caption. A different file name, or the same name in another folder, finds nothing.
    const struct {
        std::string file;
        const char* words;
    } cases[] = {
        {"\\Info\\Doctor\\sounds\\hello.wav", "Hello there!"},
        {"\\INFO\\doctor\\SOUNDS\\Hello.WAV", "Hello there!"},
        {"\\Info\\Doctor\\sounds\\hello.wma", "Hello there!"},  // what the player plays
        {root + "\\Info\\Doctor\\sounds\\hello.wma", "Hello there!"},
        {"Info/Doctor/sounds/hello.wav", "Hello there!"},
        {"\\Info\\intro\\welcome.wav", "Welcome!\tand a tab"},
        {"\\Info\\Doctor\\sounds\\hello2.wav", nullptr},
        {"\\Info\\hello.wav", nullptr},
    };
    // A null expectation means Find must return null. Otherwise the pointer is dereferenced, so
    // ASSERT ends the case before a null pointer could be read.
    for (const auto& c : cases) {
        const std::string* words = book.Find(c.file);
        if (!c.words) {
            EXPECT_EQ(words, nullptr) << c.file;
        } else {
            ASSERT_NE(words, nullptr) << c.file;
            EXPECT_EQ(*words, c.words) << c.file;
        }
    }
    // Loading alone leaves Current empty.
    EXPECT_EQ(book.Current(), "");
    EXPECT_EQ(game.TakeLog(), "");
    EXPECT_EQ(game.TakeOutput(), "");
}

TEST(CaptionBook, AMissingFileIsNoCaptionsAndABadLineIsNamed) {
    TestGame game;
    CaptionBook book;
    book.Load(game.context);
    EXPECT_EQ(book.Find("\\Info\\a.wav"), nullptr);
    EXPECT_EQ(game.TakeOutput(), "") << "no captions is no fault";

    game.folder.Write("Info/captions.txt",
                      "\\Info\\a.wav\tA\r\n\\Info\\b.wav with no tab\r\n\\Info\\c.wav\t  \r\n");
    book.Load(game.context);
    ASSERT_NE(book.Find("\\Info\\a.wav"), nullptr);
    // A caption of only whitespace is not stored.
    EXPECT_EQ(book.Find("\\Info\\c.wav"), nullptr);
    const std::string log = game.TakeLog();
    EXPECT_NE(log.find("captions.txt line 2:"), std::string::npos) << log;
    EXPECT_NE(log.find("captions.txt line 3:"), std::string::npos) << log;
    EXPECT_EQ(log.find("captions.txt line 1:"), std::string::npos) << log;
}

TEST(CaptionBook, TheCheckerNamesACaptionWhoseSoundDoesNotExist) {
    TestGame game;
    game.folder.Write("Info/sounds/there.wav", "RIFF");
    game.folder.Write("Info/sounds/twin.wma", "wma");
    game.folder.Write("Info/captions.txt",
                      "\\Info\\sounds\\there.wav\tHere\r\n\\Info\\sounds\\gone.wav\tGone\r\n"
                      "\\Info\\sounds\\twin.wav\tThe twin plays\r\n");
    CaptionBook book;
    book.Load(game.context);
    EXPECT_EQ(game.TakeLog(), "") << "a game that plays does not look for the files";
    game.context.CheckingContent = true;
    book.Load(game.context);
    const std::string log = game.TakeLog();
    EXPECT_NE(
        log.find("captions.txt line 2: caption for \\Info\\sounds\\gone.wav, a sound that does not exist"),
        std::string::npos)
        << log;
    EXPECT_EQ(log.find("captions.txt line 1:"), std::string::npos) << log;
    EXPECT_EQ(log.find("captions.txt line 3:"), std::string::npos) << log;
}

}  // namespace
}  // namespace pellavan
