#include "app/session_recorder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/script.h"
#include "platform/input_keys.h"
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

// Keys of keyboard play, a pad's buttons and fingers are written as the lines that replay them: a tap as a
// touch, a drag as the touch, the moves and the click that lifting the finger makes.
TEST(SessionRecorder, RecordsKeysPadsAndFingers) {
    testing::TempFolder folder;
    const std::string path = folder.Path() + "/session.txt";
    {
        SessionRecorder recorder;
        ASSERT_TRUE(recorder.Open(path, 0));
        using K = InputEvent::Kind;
        recorder.Record({K::KeyPress, 0, 0, kKeyShiftTab}, 0);
        recorder.Record({K::KeyPress, 0, 0, kKeySpace}, 0);
        recorder.Record({K::Pad, 0, 0, int(PadButton::Back)}, 0);
        recorder.Record({K::PadStick, 0.5, 0}, 0);
        recorder.Record({K::TouchDown, 100, 200}, 0);
        recorder.Record({K::TouchMove, 105, 203}, 0);
        recorder.Record({K::TouchUp, 105, 203}, 0);
        recorder.Record({K::TouchDown, 300, 300}, 0);
        recorder.Record({K::TouchMove, 340, 320}, 0);
        recorder.Record({K::TouchUp, 340, 320}, 0);
    }
    EXPECT_EQ(testing::TempFolder::ReadFile(path),
              "# recorded session\nkey shift+tab\nkey space\npad back\ntouch 100 200\nmove 105 203\n"
              "touch 300 300\nmove 340 320\nclick 340 320\n");
}

}  // namespace
}  // namespace pellavan
