/*
 * Table-driven checks of three engine pieces: parsing a frame placement line into a position and a
 * frame-set size, stepping a state name's "better" counter, and a motion path advanced one point
 * per call. Walk writes the path file into a throwaway test game, lets
 * SplineState::ProcessDirective read it, then calls GetNextCoords a set number of times, so the
 * motion tests see the path as it comes out of a data file. Paths that cannot be travelled must be
 * refused and logged with the file's name.
 */
#include <gtest/gtest.h>

#include "engine/position_line.h"
#include "engine/spline_state.h"
#include "engine/state_names.h"
#include "support/test_game.h"
#include "text/data_file_reader.h"

namespace pellavan {
namespace {

// The rows fix the encoding: "stable" alone gives -1 and "stable+N" gives -N, so "stable+1" cannot
// be told apart from "stable"; a plain sum is added up; "/" gives a frame-set size after "stable"
// and "\\" after a number, never the other way round.
TEST(PositionLine, EveryFormGivesPositionAndFrameSetSize) {
    struct Case {
        const char* line;
        bool horizontal;
        PositionLine result;
        int32_t position, size;
    } cases[] = {
        {"120", true, PositionLine::Ok, 120, 0},
        {"stable", true, PositionLine::Ok, -1, 0},
        {"stable+8", true, PositionLine::Ok, -8, 0},
        {"stable + 8", true, PositionLine::Ok, -8, 0},
        {"100+20", true, PositionLine::Ok, 120, 0},
        {"stable/300", true, PositionLine::Ok, -1, 300},
        {"40\\300", true, PositionLine::Ok, 40, 300},
        {"stable+1", true, PositionLine::Ok, -1, 0},
        {"stable+0", true, PositionLine::StableZero, 0, 0},
        {"stable+0", false, PositionLine::Ok, 0, 0},  // only the horizontal line refuses it
        {"stable\\300", true, PositionLine::Invalid, 0, 0},
        {"12a", true, PositionLine::Invalid, 0, 0},
        {"", true, PositionLine::Invalid, 0, 0},
        {"5+", true, PositionLine::Invalid, 0, 0},
    };
    for (const auto& c : cases) {
        // Declared per row, so rows that give no frame-set size expect the untouched 0 back.
        int32_t position = 0, size = 0;
        EXPECT_EQ(ParsePositionLine(c.line, c.horizontal, position, size), c.result) << c.line;
        // Outputs are checked only for Ok rows, so the table says nothing about what a refused
        // line leaves in them.
        if (c.result == PositionLine::Ok) {
            EXPECT_EQ(position, c.position) << c.line;
            EXPECT_EQ(size, c.size) << c.line;
        }
    }
}

// "default" starts the count at better1, the number may grow to two digits, a capital B is
// lowered, and names without a trailing number, or with text after it, come back unchanged.
TEST(StateNames, IncrementingAPatientsProgress) {
    for (auto [from, to] :
         std::initializer_list<std::pair<const char*, const char*>>{{"default", "better1"},
                                                                    {"better3", "better4"},
                                                                    {"better9", "better10"},
                                                                    {"Better2", "better3"},
                                                                    {"sad", "sad"},
                                                                    {"better", "better"},
                                                                    {"better2x", "better2x"}}) {
        EXPECT_EQ(IncrementStateName(from), to) << from;
    }
}

// Reads a path from nine directive lines and returns the points of `steps` steps.
std::vector<std::pair<int, int>> Walk(const std::string& loop, int step, const std::string& xs,
                                      const std::string& ys, int steps, bool* done = nullptr) {
    testing::TestGame game;
    game.folder.Write("path.txt", "spline\nname\nunused\n" + loop + "\nlabel\n" + std::to_string(step) +
                                      "\n" + xs + "\n" + ys + "\nx\nx\n");
    DataFileReader reader(game.context, game.context.GamePath + "\\path.txt");
    std::string line;
    // Consumes the "spline" line so ProcessDirective starts at the name line; the refusal test
    // writes no such line for the same reason.
    reader.Next(line);
    SplineState path;
    EXPECT_TRUE(path.ProcessDirective(reader));
    std::vector<std::pair<int, int>> points;
    for (int i = 0; i < steps; ++i) {
        const CoordObject point = path.GetNextCoords();
        points.emplace_back(point.X, point.Y);
    }
    if (done) *done = path.IsSplineDone();
    return points;
}

using Points = std::vector<std::pair<int, int>>;

TEST(MotionPath, DiagonalRisingAndVerticalSegments) {
    bool done = false;
    // The points advance the longer axis by the step and the other in proportion: 10 in x and 5 in
    // y per step from (0,0) to (100,50).
    auto diagonal = Walk("once", 10, "0 100", "0 50", 12, &done);
    EXPECT_EQ(diagonal.front(), std::make_pair(10, 5));  // the first step heads for point 1
    EXPECT_EQ(diagonal[9], std::make_pair(100, 50));     // reached after ten steps
    EXPECT_EQ(diagonal[11], std::make_pair(100, 50));    // and there it stays
    EXPECT_TRUE(done);
    EXPECT_EQ(Walk("once", 10, "100 200", "100 0", 2), (Points{{110, 90}, {120, 80}}));
    EXPECT_EQ(Walk("once", 5, "50 50", "0 100", 2), (Points{{50, 5}, {50, 10}}));
}

TEST(MotionPath, LoopingJumpsBackAndOvershootCarriesOn) {
    bool done = true;
    // Three points: after reaching the third the path is at the first again, without the closing segment.
    auto loop = Walk("loop", 10, "0 10 10", "0 0 10", 4, &done);
    // Step one reaches (10,0), step two reaches the last point (10,10) and jumps back, so step
    // three starts again from (0,0).
    EXPECT_EQ(loop, (Points{{10, 0}, {10, 10}, {10, 0}, {10, 10}}));
    EXPECT_FALSE(done);
    // A step of 30 over segments of 20: the second segment starts where the first overshot.
    EXPECT_EQ(Walk("once", 30, "0 20 40", "0 0 0", 2), (Points{{30, 0}, {60, 0}}));
}

// A lone point, x and y lists of different lengths, and a repeated first point that gives a
// zero-length segment.
TEST(MotionPath, PathsThatCannotBeTravelledAreRefused) {
    for (auto [xs, ys] : std::initializer_list<std::pair<const char*, const char*>>{
             {"0", "0"}, {"0 10 20", "0 10"}, {"5 5 9", "1 1 2"}}) {
        testing::TestGame game;
        game.folder.Write("path.txt", std::string("u\nu\nloop\nl\n5\n") + xs + "\n" + ys + "\nx\nx\n");
        DataFileReader reader(game.context, game.context.GamePath + "\\path.txt");
        SplineState path;
        EXPECT_FALSE(path.ProcessDirective(reader)) << xs;
        EXPECT_NE(game.TakeLog().find("path.txt"), std::string::npos);
        path.GetNextCoords();  // harmless after a refusal
    }
}

}  // namespace
}  // namespace pellavan
