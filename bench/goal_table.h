#pragma once
#include <ostream>
#include <string>

namespace pellavan {

// What a figure must reach: its ratio to the reference, or the figure itself, at most a limit.
struct Goal {
    enum class Kind { RatioAtMost, FigureAtMost } kind;
    double limit;
    static Goal RatioAtMost(double limit) { return {Kind::RatioAtMost, limit}; }
    static Goal FigureAtMost(double limit) { return {Kind::FigureAtMost, limit}; }
};

// One row of the table `make bench` ends with: the figure, its reference measured in the same run, their
// ratio and the goal. A row given again (a benchmark's later repetition) replaces the earlier one.
void AddGoalRow(const std::string& measure, const std::string& unit, double figure,
                const std::string& reference, double referenceFigure, Goal goal);

// The rows in the order they were first given, as a Markdown table.
void PrintGoalTable(std::ostream& out);

}  // namespace pellavan
