/*
 * Checks FindIgnoreCase, which returns the first match at or after an offset or npos, and
 * EqualsIgnoreCase, for letters in either case and for non-letters that differ only in the 0x20
 * bit.
 */
#include "platform/text_compare.h"

#include <gtest/gtest.h>

namespace pellavan {
namespace {

TEST(TextCompare, FindsIgnoringTheCaseOfLettersOnly) {
    constexpr size_t npos = std::string_view::npos;
    struct Case {
        std::string_view text, find;
        size_t from, at;
    };
    for (const Case& c : {
             Case{"toobj_Bunny_changestate", "BUNNY", 0, 6},
             Case{"ToObj", "toobj", 0, 0},
             Case{"abcABC", "abc", 1, 3},  // from an offset
             Case{"abc", "abc", 1, npos},
             Case{"abc", "C", 0, 2},  // at the very end
             Case{"ab", "abc", 0, npos},
             Case{"abc", "", 2, 2},
             Case{"abc", "", 4, npos},
             // Characters one bit apart that are not letters of two cases stay different.
             Case{"x@y", "`", 0, npos},
             Case{"x[y", "{", 0, npos},
             Case{"a@b", "A@B", 0, 0},
             Case{"_1_", "\x11", 0, npos},
         }) {
        EXPECT_EQ(FindIgnoreCase(c.text, c.find, c.from), c.at) << c.text << " / " << c.find;
    }
    EXPECT_TRUE(EqualsIgnoreCase("ChangeState", "changestate"));
    // '@' and '`' differ only in the 0x20 bit but are not letters, so they must not be treated as
    // equal.
    EXPECT_FALSE(EqualsIgnoreCase("@", "`"));
    EXPECT_FALSE(EqualsIgnoreCase("abc", "abd"));
    EXPECT_FALSE(EqualsIgnoreCase("abc", "ab"));
}

}  // namespace
}  // namespace pellavan
