/*
 * Checks that ScratchText objects hold separate strings, even when nested, and that a new one
 * starts empty after earlier ones were filled and destroyed.
 */
#include "text/scratch_text.h"

#include <gtest/gtest.h>

namespace pellavan {
namespace {

TEST(ScratchText, NestedTextsAreTheirOwnAndComeBackEmpty) {
    {
        ScratchText outer("toobj_bunny_changestate_default");
        ScratchText inner("changestate_default");
        inner.text() += "_x";
        EXPECT_EQ(outer.text(), "toobj_bunny_changestate_default");
        EXPECT_EQ(inner.text(), "changestate_default_x");
    }
    ScratchText first, second;
    EXPECT_EQ(first.text(), "");
    EXPECT_EQ(second.text(), "");
    EXPECT_NE(&first.text(), &second.text());
}

}  // namespace
}  // namespace pellavan
