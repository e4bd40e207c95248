/*
 * Checks that the reload notice shows its text in frmReloadNotice, that a second Show replaces the
 * text, and that the notice hides once the full time has passed after that second Show.
 */
#include <gtest/gtest.h>

#include "app/reload_notice.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

TEST(ReloadNotice, SaysWhyForAFewSecondsAndANewerNoticeStartsThemAgain) {
    testing::TestGame game;
    ReloadNotice notice(game.system, game.timers);
    notice.Show("first");
    const FormWindow& form = game.system.Form("frmReloadNotice");
    ASSERT_TRUE(form.Visible());
    ASSERT_EQ(form.Content().labels.size(), 1u);
    EXPECT_EQ(form.Content().labels[0].text, "first");
    game.Wait(ReloadNotice::kShownMs - 1000);
    notice.Show("second");
    // By now kShownMs plus 500 ms have passed since the first Show, so the notice still showing
    // proves that the second Show restarted the timer.
    game.Wait(1500);
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(form.Content().labels[0].text, "second");
    game.Wait(ReloadNotice::kShownMs);
    EXPECT_FALSE(form.Visible());
}

}  // namespace
}  // namespace pellavan
