/*
 * Checks how the game's sounds behave in a temporary game folder. SoundState objects resolve a
 * path, play through a player and report whether they are playing or audible; DShowObj players are
 * also driven directly to test position, length and limits. Each test builds a SoundGame, writes
 * fixture files into its folder under chosen names, advances time with game.Wait, and ends by
 * reading game.TakeOutput to show which messages, if any, the player would have seen. The last
 * tests go through game objects and the game screen, which read description files written to the
 * same folder.
 */
#include "media/sound/sound_state.h"

#include <gtest/gtest.h>

#include "engine/forwarding_object.h"
#include "engine/object_creation.h"
#include "logic/game_logic_layer.h"
#include "media/sound/dshow_obj.h"
#include "shell/game_screen.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

using testing::TestGame;

// A game folder holding the sound fixtures under names of the test's choosing.
struct SoundGame : TestGame {
    // Copies a fixture's bytes under a relative name, so one fixture can serve as several game
    // files.
    void Put(const std::string& fixture, const std::string& relative) {
        folder.Write(relative,
                     testing::TempFolder::ReadFile(std::string(PELLAVAN_FIXTURES) + "/sounds/" + fixture));
    }
    // Joins the game path and a Windows-style relative path, the form that Initialize and the
    // player take.
    std::string Path(const std::string& windowsRelative) const { return context.GamePath + windowsRelative; }
};

TEST(SoundState, AFreeStandingSoundPlaysForItsDurationFromTheWmaTwin) {
    SoundGame game;
    game.Put("tone.wma", "Info/hello.wma");
    // This .wav is not audio, so the test passes only if the .wma twin is chosen; the expected
    // Sound value and the empty output confirm it.
    game.folder.Write("Info/hello.wav", "not audio: opening it would show a message");
    SoundState hello(game.context, "hello");
    // Asked for HELLO.WAV in capitals, the state ends at HELLO.wma: the name is kept as given and
    // only the extension is switched.
    hello.Initialize(game.Path("\\Info\\HELLO.WAV"), true);
    ASSERT_TRUE(hello.Usable());
    EXPECT_EQ(hello.Sound, game.Path("\\Info\\HELLO.wma"));
    hello.PlaySound();
    EXPECT_TRUE(hello.IsPlaying());
    EXPECT_TRUE(hello.Audible());
    // The tone is still playing at 1400 ms and has stopped by 1700 ms, which brackets its length.
    game.Wait(1400);  // the tone lasts about 1.5 s
    EXPECT_TRUE(hello.IsPlaying());
    game.Wait(300);
    EXPECT_FALSE(hello.IsPlaying());
    EXPECT_FALSE(hello.Audible());
    hello.PlaySound();  // playing again starts from the beginning
    EXPECT_TRUE(hello.IsPlaying());
    EXPECT_EQ(game.TakeOutput(), "");
}

// A long sound is decoded as it plays; its player still knows its whole length and can be moved anywhere.
TEST(SoundState, ALongSoundPlaysFromAnyPositionToItsRealEnd) {
    SoundGame game;
    game.folder.Write("Info/music.wma",
                      testing::TempFolder::ReadFile(std::string(PELLAVAN_GAME_DIR) + "/Info/doodle.wma"));
    DShowObj player(game.context);
    player.Initialize(game.Path("\\Info\\music.wma"));
    player.Play();
    game.Wait(1000);
    // After 1000 ms of waiting the position reads 1.0 within 0.01, so playback follows game time.
    EXPECT_NEAR(player.GetPosition(), 1.0, 0.01);
    player.SetPosition(60);  // far beyond what is decoded
    game.Wait(500);
    // 60 plus the 500 ms waited gives 60.5.
    EXPECT_NEAR(player.GetPosition(), 60.5, 0.01);
    const double duration = player.GetDuration();
    ASSERT_GT(duration, 61.0);
    // Half a second before the end, the sound is still playing after 400 ms and has stopped after
    // 600 ms.
    player.SetPosition(duration - 0.5);
    EXPECT_NEAR(player.GetPosition(), duration - 0.5, 0.01);
    game.Wait(400);
    EXPECT_TRUE(player.StillPlaying(0));
    game.Wait(200);
    EXPECT_FALSE(player.StillPlaying(0));
    player.Play();  // again from the start
    game.Wait(100);
    EXPECT_TRUE(player.StillPlaying(0));
    EXPECT_EQ(game.TakeOutput(), "");
}

TEST(SoundState, PlayerClampsVolumeRateAndPosition) {
    SoundGame game;
    game.Put("tone.wma", "Info/a.wma");
    DShowObj player(game.context);
    player.Initialize(game.Path("\\Info\\a.wma"));
    const double duration = player.GetDuration();
    ASSERT_GT(duration, 1.0);
    // The limits shown are volume within [-10000, 0], balance up to 10000, rate at least 0.1, and
    // position within [0, duration].
    player.SetVolume(300);
    EXPECT_EQ(player.GetVolume(), 0);
    player.SetVolume(-20000);
    EXPECT_EQ(player.GetVolume(), -10000);
    player.SetBalance(12000);
    EXPECT_EQ(player.GetBalance(), 10000);
    player.SetRate(0);
    EXPECT_DOUBLE_EQ(player.GetRate(), 0.1);
    player.SetPosition(1.0);
    player.SeekSound(-5);
    EXPECT_DOUBLE_EQ(player.GetPosition(), 0);
    player.SeekSound(100);
    EXPECT_DOUBLE_EQ(player.GetPosition(), duration);
    player.SetPosition(-3);
    EXPECT_DOUBLE_EQ(player.GetPosition(), 0);

    DShowObj empty(game.context);  // nothing built: every getter reads 0 and nothing plays
    empty.Play();
    EXPECT_EQ(empty.GetDuration(), 0);
    EXPECT_FALSE(empty.StillPlaying(0));
}

TEST(SoundState, AnObjectPlaysOneSoundAtATime) {
    SoundGame game;
    game.Put("tone.wma", "Info/nurse/hum.wma");
    game.Put("tone.wma", "Info/nurse/sing.wma");
    // obj.txt points to data.txt, which points to sounds.txt; that file lists hum, sing and gone,
    // each with a .wav path and a loop word, and hum and gone also carry "load".
    game.folder.Write("Info/nurse/obj.txt",
                      "patient\nnurse\n0\n0\n0\n0\n<CurrentDirectory>\\data.txt\nnothing\n\n");
    game.folder.Write("Info/nurse/data.txt", "nothing\nnothing\n<CurrentDirectory>\\sounds.txt\nnothing\n");
    game.folder.Write(
        "Info/nurse/sounds.txt",
        "hum\n<CurrentDirectory>\\hum.wav\nnoloop\nload\nsing\n<CurrentDirectory>\\sing.wav\nloop\n\n"
        "gone\n<CurrentDirectory>\\gone.wav\nnoloop\nload\n");
    auto nurse = CreateGameObject(game.context, game.Path("\\Info\\nurse\\obj.txt"), {});
    ASSERT_TRUE(nurse);
    auto hum = nurse->QuerySoundState("hum");
    auto sing = nurse->QuerySoundState("sing");
    auto gone = nurse->QuerySoundState("gone");
    ASSERT_TRUE(hum && sing && gone);
    EXPECT_TRUE(hum->Loaded());  // "load" preloads
    hum->PlaySound();
    EXPECT_TRUE(hum->Audible());
    sing->PlaySound();
    EXPECT_TRUE(sing->Audible());
    // Both states share the object's single player, so starting sing takes it away from hum.
    EXPECT_FALSE(hum->Audible());  // the shared player switched files
    EXPECT_EQ(nurse->GetDShowObj()->FileName(), game.Path("\\Info\\nurse\\sing.wma"));

    EXPECT_FALSE(gone->Usable());  // missing: silent, no message, no player touched
    gone->PlaySound();
    gone->StopSound();
    EXPECT_TRUE(sing->Audible());
    // gone.wma appears only after gone was set up, so it stays unusable.
    game.Put("tone.wma", "Info/nurse/gone.wma");
    gone->PlaySound();  // still unusable: the file was missing when it was set up
    EXPECT_TRUE(sing->Audible());
    EXPECT_EQ(game.TakeOutput(), "");
    nurse->Release(true);
}

TEST(SoundState, AFileThatIsNotAudioShowsTheDecodersWordsAndTheFileOnce) {
    SoundGame game;
    game.Put("notaudio.wma", "Info/bad.wma");
    SoundState bad(game.context, "bad");
    bad.Initialize(game.Path("\\Info\\bad.wav"), true);
    ASSERT_TRUE(bad.Usable());  // the file exists; only decoding can tell
    bad.PlaySound();
    // The message names the .wma file that was actually opened, not the .wav that was asked for.
    EXPECT_EQ(game.TakeOutput(), "messagebox: Pellavan | " + game.Path("\\Info\\bad.wma") +
                                     ": Invalid data found when processing input\n");
    bad.PlaySound();  // the player keeps its (empty) build: no second message, no sound
    bad.StopSound();
    EXPECT_EQ(game.TakeOutput(), "");
    EXPECT_FALSE(bad.IsPlaying());
}

TEST(SoundState, TheMusicPlaysQuietlyWhenItIsThereAndIsSimplyAbsentOtherwise) {
    // Runs once without the music file and once with it, each time in a fresh game.
    for (bool present : {false, true}) {
        SoundGame game;
        if (present) game.Put("tone.wma", "Info/doodle.wma");
        GameScreen(game.context).Load();
        game.TakeLog();
        auto& music = game.context.TheLogicLayer->m_ptrMusic;
        ASSERT_TRUE(music);
        EXPECT_EQ(music->Usable(), present);
        EXPECT_EQ(music->Audible(), present);
        EXPECT_TRUE(music->DoWeLoop);
        std::string stop = "stopmusic";
        bool isValid = false;
        // Sending "stopmusic" through the logic layer leaves the music inaudible in both runs.
        game.context.TheLogicLayer->HandleMessage(stop, nullptr, false, isValid);
        EXPECT_FALSE(music->Audible());
        EXPECT_EQ(game.TakeOutput().find("doodle"), std::string::npos);  // no message about the music
    }
}

}  // namespace
}  // namespace pellavan
