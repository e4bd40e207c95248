/*
 * Checks that ReadDump turns a text dump, split into blocks opened by '== name' lines, into a
 * DumpView holding the logic line's screen and cursor, the screen and tools objects in reading
 * order, each global's state and each window's fields. Indented lines are children of the line
 * above, and the tests check that depth follows the indent and that a screen place adds up the
 * parents' x and y. Find is expected to look only among the screen's objects, and WindowField to
 * give an empty string for a window the dump lacks.
 */
#include "app/tour/dump_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pellavan {
namespace {

// Six blocks; two leading spaces per level make a line the child of the nearest line above it with
// one level less. The name puppy appears both on the screen and in the cursors block, so which
// block Find searches can be checked, and the windows block carries fields beyond visible and
// enabled.
const char* const kDump =
    "== logic\n"
    "screen=floor2room1 previous=floor2hall cursor=bandage previouscursor=hand tools=on exitdialog=0 "
    "frames=9\n"
    "help=1,0,0,0,0\n"
    "== screen\n"
    "floor2room1 type=hall state=default x=0 y=0 w=800 h=600 visible=1 on=1 anim=- frames=- sound=- "
    "playing=0\n"
    "  starboard type=menu state=default x=310 y=20 w=180 h=90 visible=1 on=1 anim=board frames=a sound=- "
    "playing=0\n"
    "    goldstar type=scoring state=default x=54 y=9 w=72 h=72 visible=0 on=1 anim=- frames=- sound=- "
    "playing=0\n"
    "  puppy type=patient state=better x=280 y=120 w=240 h=300 visible=1 on=1 anim=happy frames=p1,p2 "
    "sound=thankyou playing=1 effects=colFireworks,colFireworks\n"
    "== tools\n"
    "tools type=hall state=default x=0 y=0 w=800 h=600 visible=1 on=1 anim=- frames=- sound=- playing=0\n"
    "  bandagetool type=tool state=default x=145 y=500 w=80 h=80 visible=1 on=1 anim=icon frames=tool "
    "sound=- "
    "playing=0\n"
    "== cursors\n"
    "cursors type=overlay state=default x=0 y=0 w=800 h=600 visible=1 on=1 anim=- frames=- sound=- "
    "playing=0\n"
    "  puppy type=button state=cursor x=5 y=5 w=64 h=64 visible=1 on=1 anim=- frames=- sound=- playing=0\n"
    "== globals\n"
    "doctor type=doctor state=helptoolitem x=640 y=245 w=150 h=240 visible=1 on=1 anim=talk frames=t sound=- "
    "playing=1\n"
    "== windows\n"
    "Kiddaro_Game_Screen visible=1 enabled=1\n"
    "frmDifficultyMenu visible=0 enabled=0 optEasy=0 optMedium=1 optHard=0\n";

// Keeps the objects' order, so the comparisons below check both which objects were read and the
// order they came in.
std::vector<std::string> Names(const std::vector<SeenObject>& objects) {
    std::vector<std::string> names;
    for (const SeenObject& seen : objects) names.push_back(seen.name);
    return names;
}

// Each block of a dump goes where it belongs, and an object's place on the screen adds up its parents'
// places.
TEST(DumpView, ReadsEachBlockAndPlacesChildrenOnTheScreen) {
    const DumpView view = ReadDump(kDump);
    EXPECT_EQ(view.screen, "floor2room1");
    EXPECT_EQ(view.cursor, "bandage");
    EXPECT_EQ(Names(view.objects),
              (std::vector<std::string>{"floor2room1", "starboard", "goldstar", "puppy"}));
    EXPECT_EQ(Names(view.tools), (std::vector<std::string>{"tools", "bandagetool"}));

    // goldstar is indented four spaces under starboard, itself under floor2room1, which gives
    // depth 2.
    const auto star = view.Find("goldstar");
    ASSERT_TRUE(star);
    EXPECT_EQ(star->depth, 2);
    EXPECT_FALSE(star->visible);
    // goldstar's place adds its parents' places: x is 54 + 310 + 0 = 364 and y is 9 + 20 + 0 = 29.
    EXPECT_EQ(std::pair(star->screenX, star->screenY), std::pair(364, 29));
    const auto puppy = view.Find("puppy");
    ASSERT_TRUE(puppy);
    EXPECT_EQ(puppy->type, "patient") << "the cursor layer's object of that name is not the screen's";
    // puppy's parent floor2room1 sits at 0, 0, so its screen place is its own 280, 120.
    EXPECT_EQ(std::pair(puppy->screenX, puppy->screenY), std::pair(280, 120));
    // Fields past the fixed ones land in the fields map with their value kept whole, commas
    // included.
    EXPECT_EQ(puppy->fields.at("effects"), "colFireworks,colFireworks");
    EXPECT_EQ(puppy->fields.at("playing"), "1");
    // rfind from position 0 checks that the stored line starts with the object's own words, so the
    // leading indent is not kept in it.
    EXPECT_EQ(puppy->line.rfind("puppy type=patient state=better x=280", 0), 0u) << puppy->line;

    const auto tool = view.FindTool("bandagetool");
    ASSERT_TRUE(tool);
    // bandagetool's parent tools also sits at 0, 0, so its screen place is its own 145, 500.
    EXPECT_EQ(std::pair(tool->screenX, tool->screenY), std::pair(145, 500));
    // globals maps the object's name to its state, helptoolitem here, not to its type.
    EXPECT_EQ(view.globals.at("doctor"), "helptoolitem");
    // Any word=value pair on a window's line can be asked for by its key, visible and enabled
    // among them.
    EXPECT_EQ(view.WindowField("frmDifficultyMenu", "optMedium"), "1");
    EXPECT_EQ(view.WindowField("frmDifficultyMenu", "visible"), "0");
    EXPECT_EQ(view.WindowField("Kiddaro_Game_Screen", "visible"), "1");
    // A window the dump never names gives an empty string rather than a failure.
    EXPECT_EQ(view.WindowField("frmNowhere", "visible"), "");
}

// Before the game a dump holds only the windows: no screen, no objects.
TEST(DumpView, ADumpBeforeTheGameHasOnlyWindows) {
    // With no logic block the screen stays empty, while the windows block is still read.
    const DumpView view =
        ReadDump("== windows\nRoleModel visible=1 enabled=1\nPellavanPrompt visible=1 enabled=1\n");
    EXPECT_EQ(view.screen, "");
    EXPECT_TRUE(view.objects.empty());
    EXPECT_EQ(view.WindowField("PellavanPrompt", "visible"), "1");
}

}  // namespace
}  // namespace pellavan
