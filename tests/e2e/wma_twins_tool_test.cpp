/*
 * Runs the make-wma-twins tool on a temporary game folder and checks that it writes a .wma beside
 * each .wav that has none, reports what it made, leaves an existing .wma untouched and does not
 * follow a directory symlink out of the folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_game.h"

namespace pellavan {
namespace {

using testing::TempFolder;

TEST(WmaTwinsTool, MakesEachMissingTwinInsideTheFolderOnly) {
    TempFolder game, outside;
    const std::string sound = TempFolder::ReadFile(std::string(PELLAVAN_GAME_DIR) +
                                                   "/Info/Floor1/patientroomdoor1/sounds/ouch.wav");
    ASSERT_FALSE(sound.empty());
    game.Write("Info/room/sounds/ouch.wav", sound);
    // Hurts.WAV already has hurts.wma beside it despite the different case, so it is counted as
    // already there.
    game.Write("Info/room/sounds/Hurts.WAV", sound);
    game.Write("Info/room/sounds/hurts.wma", "kept as it is");
    outside.Write("far.wav", sound);
    std::filesystem::create_directory_symlink(outside.Path(), game.Path() + "/Info/linked");
    const std::string tool = std::string(PELLAVAN_SOURCE_DIR) + "/tools/make-wma-twins";
    // Both output streams go to out.txt so the exact report can be compared below.
    ASSERT_EQ(testing::Shell(tool + " " + game.Path() + " >" + outside.Path() + "/out.txt 2>&1"), 0);
    EXPECT_EQ(outside.Read("out.txt"),
              "made Info/room/sounds/ouch.wma\nmake-wma-twins: 1 made, 1 already there\n");
    EXPECT_EQ(game.Read("Info/room/sounds/ouch.wma").substr(0, 4), "\x30\x26\xb2\x75");  // an ASF file
    EXPECT_EQ(game.Read("Info/room/sounds/hurts.wma"), "kept as it is");
    EXPECT_FALSE(outside.Exists("far.wma"));  // reached only through a link
}

}  // namespace
}  // namespace pellavan
