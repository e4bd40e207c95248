/*
 * Each case sends its messages to a fresh point system and compares the " points=" part of its
 * report, where "-" means no class has a total. Classes match without regard to case and keep
 * their first spelling. Amounts are clamped to 16 bits: 30000 + 30000 = 60000 gives 32767, and a
 * twenty-digit removal gives -32768.
 */
#include <gtest/gtest.h>

#include "games/arcade/point_system_object.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

// Named "score" so the warning test can find "point system score" in the log.
struct Points : testing::TestGame {
    std::shared_ptr<PointSystemObject> points = std::make_shared<PointSystemObject>(context);
    Points() { points->SetObjectName("score"); }
    // The text is copied into a local so HandleMessage gets a string it may change; the validity
    // flag it sets is not checked.
    void Send(const std::string& text) {
        std::string message = text;
        bool isValid = false;
        points->HandleMessage(message, nullptr, false, isValid);
    }
    std::string Totals() const { return points->Report().extras; }
};

TEST(PointSystem, MessagesChangeTheTotals) {
    struct Case {
        std::vector<const char*> messages;
        const char* totals;
    };
    const Case cases[] = {
        {{"addpoints_stars_5_stars_3"}, " points=stars:8"},
        {{"removepoints_gems_2"}, " points=gems:-2"},
        {{"addpoints_stars"}, " points=-"},  // a class without an amount changes nothing
        {{"addclass_stars", "addpoints_STARS_4", "addclass_Stars"}, " points=stars:4"},
        {{"addclass_a", "addclass_b", "removepoints_b_1_a_2_c"}, " points=a:-2,b:-1"},
        {{"__addpoints__x__3__"}, " points=x:3"},  // empty words are dropped
        {{"addpoints_x_30000", "addpoints_x_30000"}, " points=x:32767"},
        {{"removepoints_x_99999999999999999999"}, " points=x:-32768"},
        {{"addclass"}, " points=-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.messages.front());
        Points game;
        for (const char* message : c.messages) game.Send(message);
        EXPECT_EQ(game.Totals(), c.totals);
        // None of these cases, clamped ones included, may write a warning.
        EXPECT_EQ(game.TakeLog(), "");
    }
}

TEST(PointSystem, AnAmountThatIsNotANumberIsIgnoredWithAWarning) {
    Points game;
    // "lots" and "1.5" are not whole numbers, so stars and suns get nothing while moons still gets
    // 2; the warning names the object and quotes each bad word.
    game.Send("addpoints_stars_lots_moons_2_suns_1.5");
    EXPECT_EQ(game.Totals(), " points=moons:2");
    const std::string log = game.TakeLog();
    EXPECT_NE(log.find("point system score"), std::string::npos) << log;
    EXPECT_NE(log.find("'lots'"), std::string::npos) << log;
    EXPECT_NE(log.find("'1.5'"), std::string::npos) << log;
}

TEST(PointSystem, OtherMessagesAreTheGenericObjects) {
    Points game;
    game.Send("hidetype_x");  // handled by the generic table, no totals made
    game.Send("visible_off");
    EXPECT_EQ(game.Totals(), " points=-");
}

}  // namespace
}  // namespace pellavan
