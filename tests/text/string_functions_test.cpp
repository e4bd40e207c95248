/*
 * Checks the string helpers the data scripts use: positions counted from 1, with 0 for "not
 * found". Searching ignores case, while SplitWords alone matches its delimiter exactly. Number
 * parsing rounds halves to even and clamps to 16 bits.
 */
#include "text/string_functions.h"

#include <gtest/gtest.h>

namespace pellavan {
namespace {

TEST(StringFunctions, InstrRevFindsTheLastOccurrenceIgnoringCase) {
    struct Case {
        std::string text, find;
        int expected;
    } cases[] = {
        {"\\Info\\GlobalReferences\\", "\\", 23},
        {"HandCursor", "handcursor", 1},  // equal apart from case
        {"abcabc", "BC", 5},
        {"abc", "", 0},
        {"", "a", 0},
        {"abc", "x", 0},
        {"ab", "abc", 0},
    };
    // "abcabc" finds its last "bc" starting at position 5.
    for (const auto& c : cases)
        EXPECT_EQ(SF_InstrRev(c.text, c.find), c.expected) << c.text << " / " << c.find;
}

TEST(StringFunctions, SplitRemoveAndReplaceWorkOnTheFirstOccurrence) {
    // The split is at the first delimiter. A missing or empty delimiter gives the whole text back
    // on either side.
    EXPECT_EQ(SF_splitLeft("toobj_doctor_runstate", "_"), "toobj");
    EXPECT_EQ(SF_splitRight("toobj_doctor_runstate", "_"), "doctor_runstate");
    EXPECT_EQ(SF_splitLeft("abc", "x"), "abc");
    EXPECT_EQ(SF_splitRight("abc", ""), "abc");
    EXPECT_EQ(SF_remove("MedicalBookTool", "tool"), "MedicalBook");
    // Only the first "tool", found regardless of case, is removed.
    EXPECT_EQ(SF_remove("toolbox tool", "TOOL"), "box tool");
    EXPECT_EQ(SF_remove("abc", ""), "abc");
    // Only the first match is replaced: "a.wav.wav" becomes "a.wma.wav".
    EXPECT_EQ(SF_replace("a.wav.wav", ".WAV", ".wma"), "a.wma.wav");
    EXPECT_EQ(SF_replace("abc", "x", "y"), "abc");
    // A replacement equal to the search text apart from case leaves the text as it is.
    EXPECT_EQ(SF_replace("sound.WAV", ".wav", ".WAV"), "sound.WAV");
    EXPECT_TRUE(SF_isNothing(""));
    EXPECT_FALSE(SF_isNothing(" "));
}

TEST(StringFunctions, ToolNamesAndWmaNames) {
    // Both the "tool" and the "cursor" part are dropped, regardless of case and position.
    EXPECT_EQ(GetBaseToolName("medicalbooktool"), "medicalbook");
    EXPECT_EQ(GetBaseToolName("handcursor"), "hand");
    EXPECT_EQ(GetBaseToolName("ToolCursorX"), "X");
    // The ".WAV" extension becomes a lower-case ".wma", and a name already ending in ".wma" stays
    // as it is.
    EXPECT_EQ(ToWmaFileName("\\Info\\sounds\\Hello.WAV"), "\\Info\\sounds\\Hello.wma");
    EXPECT_EQ(ToWmaFileName("\\Info\\doodle.wma"), "\\Info\\doodle.wma");
}

TEST(StringFunctions, SplitWordsDropsEmptyWordsAndKeepsCase) {
    using Words = std::vector<std::string>;
    const Words expected{"toscreen", "cursors", "hideobj", "personcursor"};
    EXPECT_EQ(SplitWords("toscreen_cursors_hideobj_personcursor", "_"), expected);
    // Runs of delimiters and delimiters at either end give no empty words.
    EXPECT_EQ(SplitWords("__toscreen_cursors__hideobj_personcursor_", "_"), expected);
    EXPECT_EQ(SplitWords("", "_"), Words{});
    EXPECT_EQ(SplitWords("___", "_"), Words{});
    EXPECT_EQ(SplitWords("If  X Then", " "), (Words{"If", "X", "Then"}));
    // The delimiter matches exactly: case matters here, unlike everywhere else.
    EXPECT_EQ(SplitWords("aXbxc", "x"), (Words{"aXb", "c"}));
}

TEST(StringFunctions, NumbersFromTextRoundHalvesToEven) {
    // 2.5 goes down to 2 and 3.5 up to 4, both to the even neighbour.
    EXPECT_EQ(NearestEven(2.5), 2);
    EXPECT_EQ(NearestEven(3.5), 4);
    EXPECT_EQ(NearestEven(-2.5), -2);
    // Leading spaces are skipped, the number ends at the first character that cannot continue it,
    // and text with no number gives 0.
    EXPECT_DOUBLE_EQ(LeadingNumber("  45% done"), 45);
    EXPECT_DOUBLE_EQ(LeadingNumber("-12.5x"), -12.5);
    EXPECT_DOUBLE_EQ(LeadingNumber("abc"), 0);
    // Values past the 16-bit range are clamped to 32767 or -32768.
    EXPECT_EQ(ToInt16("100000"), 32767);
    EXPECT_EQ(ToInt16("-40000"), -32768);
    EXPECT_TRUE(TextToBool("True"));
    // "-1" counts as true, and the empty text as false.
    EXPECT_TRUE(TextToBool("-1"));
    EXPECT_FALSE(TextToBool("False"));
    EXPECT_FALSE(TextToBool(""));
}

}  // namespace
}  // namespace pellavan
