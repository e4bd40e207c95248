/*
 * Checks how FrameChanges gathers the changed areas of frames presented after a copy has caught
 * up. The stub source reports only a frame number, the frame it follows and its areas. Each case
 * presents frame 1 and calls CaughtUp, then replays its steps. Describe then renders the result as
 * the listed areas, or as "whole" when the copy must be redone in full.
 */
#include "platform/frame_changes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pellavan {
namespace {

// A source that says what its frame changed, and nothing else.
class TellingSource final : public FrameSource {
  public:
    FramePixels Pixels() const override { return {}; }
    void CopyTo(Frame&) const override {}
    // The change carries number, the frame it was drawn over (after), the areas and a size of 800
    // x 600. In the cases, after = 0 stands for a frame drawn whole and number = 0 for a source
    // that does not say.
    FrameChange Change() const override { return {number, after, areas, 800, 600}; }

    // These are changed between Presented calls, so one source object stands for each frame in
    // turn.
    uint64_t number = 0, after = 0;
    std::vector<FrameArea> areas;
};

std::string Describe(const FrameChanges& changes) {
    if (changes.Whole()) return "whole";
    std::string text;
    for (const FrameArea& a : changes.Areas())
        text += std::to_string(a.x) + "," + std::to_string(a.y) + " " + std::to_string(a.w) + "x" +
                std::to_string(a.h) + ";";
    return text;
}

// After a copy of frame 1, the frames presented since decide whether the copy can catch up by areas alone.
TEST(FrameChanges, AreasAreGatheredOnlyOverFramesThatFollowOneAnother) {
    struct Step {
        uint64_t number, after;
        std::vector<FrameArea> areas;
        bool lose = false;  // the source is released before this frame
    };
    const FrameArea a{0, 0, 32, 32}, b{64, 96, 128, 32};
    struct Case {
        const char* what;
        std::vector<Step> steps;
        const char* expected;
    };
    // In the last case the two areas add up to 800*400 + 800*200 = 480000 pixels, as many as the
    // whole 800 x 600 frame, and the expected answer is whole.
    const Case cases[] = {
        {"two frames in a row", {{2, 1, {a}}, {3, 2, {b}}}, "0,0 32x32;64,96 128x32;"},
        {"the same frame presented again", {{2, 1, {a}}, {2, 1, {a}}}, "0,0 32x32;"},
        {"nothing changed yet", {}, ""},
        {"a frame missed", {{3, 2, {a}}}, "whole"},
        {"a frame drawn whole", {{2, 0, {}}}, "whole"},
        {"a source that does not say", {{0, 0, {a}}}, "whole"},
        {"another source's frame between", {{7, 0, {}}, {2, 1, {a}}}, "whole"},
        {"the source released", {{2, 1, {a}, true}}, "whole"},
        {"more pixels than a frame", {{2, 1, {{0, 0, 800, 400}}}, {3, 2, {{0, 300, 800, 200}}}}, "whole"},
    };
    for (const Case& c : cases) {
        TellingSource source;
        FrameChanges changes;
        // Presenting frame 1 and then calling CaughtUp sets the starting point, so an empty step
        // list must describe as "" rather than whole.
        source.number = 1;
        changes.Presented(source);
        changes.CaughtUp();
        for (const Step& step : c.steps) {
            if (step.lose) changes.Lose();
            source.number = step.number, source.after = step.after, source.areas = step.areas;
            changes.Presented(source);
        }
        EXPECT_EQ(Describe(changes), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace pellavan
