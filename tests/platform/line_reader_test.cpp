#include "platform/line_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace pellavan {
namespace {

// Lines come whole however the writer splits them, not before they are there, and the last one counts
// without its line break.
TEST(LineReader, GivesEachLineOnceItIsWhole) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    LineReader reader(ends[0]);
    std::string line;
    EXPECT_EQ(reader.Next(line, 0), LineReader::Result::NotYet);
    ASSERT_EQ(::write(ends[1], "wait 1", 6), 6);
    EXPECT_EQ(reader.Next(line, 10), LineReader::Result::NotYet);
    ASSERT_EQ(::write(ends[1], "0\ndump\n\nclo", 11), 11);
    for (const char* expected : {"wait 10", "dump", ""}) {
        ASSERT_EQ(reader.Next(line, 0), LineReader::Result::Line);
        EXPECT_EQ(line, expected);
    }
    EXPECT_EQ(reader.Next(line, 0), LineReader::Result::NotYet);
    ASSERT_EQ(::write(ends[1], "se", 2), 2);
    ::close(ends[1]);
    ASSERT_EQ(reader.Next(line, -1), LineReader::Result::Line);
    EXPECT_EQ(line, "close");
    EXPECT_EQ(reader.Next(line, -1), LineReader::Result::End);
    ::close(ends[0]);
}

}  // namespace
}  // namespace pellavan
