#include <gtest/gtest.h>

#include "logic/game_logic_layer.h"
#include "shell/game_context.h"
#include "shell/game_screen.h"
#include "ui/wizard/face_cutout.h"
#include "ui/wizard_support.h"

namespace pellavan {
namespace {

// In the demo game, the doctor picture the wizard has just written is the person cursor the game then
// shows beside the pointer, pixel for pixel, in the same run.
TEST(PersonCursor, TheGameShowsTheDoctorTheWizardWrote) {
    testing::WizardGame w;
    w.game.folder.CopyDemoGame();
    w.WritePhoto("photo.bmp", 24, 24,
                 [](int x, int y) { return static_cast<uint32_t>((0x20 + x) << 16 | (0x30 + y) << 8); });
    w.OutlineStage(w.Disk("photo.bmp"));
    for (auto [x, y] : {std::pair{0, 0}, {20, 0}, {20, 20}, {0, 20}}) w.ClickPhoto(x, y);
    ASSERT_TRUE(w.wizard.PartitionPicture().Press("next", ""));
    ASSERT_TRUE(w.wizard.EditDoctor().Press("next", ""));
    ASSERT_TRUE(w.wizard.Done().Press("done", ""));
    const Frame doctor = w.wizard.EditDoctor().Composite();
    EXPECT_EQ(w.game.TakeOutput(), "");

    GameScreen(w.game.context).Load();
    w.game.context.TheLogicLayer->MapMouseCoords(400, 300);
    w.game.Wait(100);
    const Frame& shown = w.game.system.LastFrame();
    int facePixels = 0;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 64; ++x) {
            if (doctor.At(x, y) == kWizardKeyColour) continue;
            ASSERT_EQ(shown.At(400 - 82 + x, 300 - 50 + y), doctor.At(x, y)) << x << "," << y;
            facePixels += y < 32;
        }
    }
    EXPECT_GT(facePixels, 300);
    EXPECT_EQ(w.game.TakeLog(), "");
}

}  // namespace
}  // namespace pellavan
