/*
 * Checks that Access.txt is read into and written from the context's AccessSettings. Each load
 * case uses a fresh TestGame, so no file or setting carries over between cases.
 */
#include "shell/access_file.h"

#include <gtest/gtest.h>

#include "support/test_game.h"

namespace pellavan {
namespace {

using testing::TestGame;

// Keys and "On" match without case, and a later line wins over an earlier one. Any other value
// means off, and a line without '=' is ignored. The fourth case ends on ScanSeconds=0 and leaves
// the default 2, not the earlier 9.
TEST(AccessFile, WhatTheFileSaysAndWhatItLeavesAlone) {
    const struct Case {
        const char* content;
        AccessSettings expected;
    } cases[] = {
        {"Captions=On\r\nKeys=On\r\nScan=On\r\nScanSeconds=4\r\n", {true, true, true, 4}},
        {"captions=ON\r\nscanseconds=5\r\n", {true, false, false, 5}},
        {"Keys=On\r\nKeys=Off\r\n", {false, false, false, 2}},
        {"Scan=Yes\r\nScanSeconds=9\r\nScanSeconds=0\r\nCaptions\r\n", {false, false, false, 2}},
        {"", {false, false, false, 2}},
    };
    for (const auto& c : cases) {
        TestGame game;
        game.folder.Write("Access.txt", c.content);
        LoadAccessSettings(game.context);
        const AccessSettings& got = game.context.Access;
        EXPECT_EQ(got.captions, c.expected.captions) << c.content;
        EXPECT_EQ(got.keys, c.expected.keys) << c.content;
        EXPECT_EQ(got.scan, c.expected.scan) << c.content;
        EXPECT_EQ(got.scanSeconds, c.expected.scanSeconds) << c.content;
    }
    // With no Access.txt, everything stays off and no message is shown.
    TestGame none;
    LoadAccessSettings(none.context);
    EXPECT_FALSE(none.context.Access.Highlight());
    EXPECT_EQ(none.TakeOutput(), "") << "a missing file is no fault";
}

TEST(AccessFile, SavedSettingsAreReadBack) {
    TestGame game;
    game.context.Access = AccessSettings{true, false, true, 3};
    SaveAccessSettings(game.context);
    // All four keys are saved in a fixed order, each line ending in CRLF.
    EXPECT_EQ(game.folder.Read("Access.txt"), "Captions=On\r\nKeys=Off\r\nScan=On\r\nScanSeconds=3\r\n");
    // Reset before the reload, so the checks below can only pass on values read from the file.
    game.context.Access = AccessSettings{};
    LoadAccessSettings(game.context);
    EXPECT_TRUE(game.context.Access.captions && game.context.Access.scan);
    EXPECT_FALSE(game.context.Access.keys);
    EXPECT_EQ(game.context.Access.scanSeconds, 3);
}

}  // namespace
}  // namespace pellavan
