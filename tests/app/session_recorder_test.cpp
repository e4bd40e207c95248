#include "app/session_recorder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/script.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

// A recorded session is a script that replays the same input at the same times.
TEST(SessionRecorder, RecordsAScriptThatReplaysTheSession) {
    testing::TempFolder folder;
    const std::string path = folder.Path() + "/session.txt";
    {
        SessionRecorder recorder;
        ASSERT_TRUE(recorder.Open(path, 1000));
        recorder.Record({InputEvent::Kind::MouseMove, 10.7, 20.2}, 1250);
        recorder.Record({InputEvent::Kind::MouseDown, 10, 20, 0, 3}, 1250);
        recorder.Record({InputEvent::Kind::KeyPress, 0, 0, 27}, 2000);
        recorder.Record({InputEvent::Kind::KeyPress, 0, 0, 'x'}, 2000);
        recorder.Record({InputEvent::Kind::Close}, 2100);
    }
    std::ifstream in(path);
    ScriptError error;
    const auto commands = ParseScript(in, error);
    ASSERT_TRUE(commands) << error.message;
    using Kind = ScriptCommand::Kind;
    std::vector<Kind> kinds;
    for (const auto& c : *commands) kinds.push_back(c.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Wait, Kind::Move, Kind::Click, Kind::Wait, Kind::Key, Kind::Key,
                                        Kind::Wait, Kind::Close}));
    EXPECT_EQ((*commands)[0].ms, 250);
    EXPECT_EQ((*commands)[1].x, 10);  // whole pixels, rounded down
    EXPECT_EQ((*commands)[4].key, 27);
    EXPECT_EQ((*commands)[5].key, 'x');
}

}  // namespace
}  // namespace pellavan
