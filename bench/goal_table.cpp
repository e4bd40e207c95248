/*
 * Keeps the figures given during a run in one list that lasts for the whole process, then prints
 * them as a Markdown table with their reference, ratio, goal and whether the goal was met.
 * AddGoalRow matches rows by measure, so the table keeps the order of first addition.
 */
#include "goal_table.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace pellavan {
namespace {

struct Row {
    std::string measure, unit, reference;
    double figure, referenceFigure;
    Goal goal;
};

std::vector<Row>& Rows() {
    // A function-local static, created on the first call and shared by every later one.
    static std::vector<Row> rows;
    return rows;
}

std::string Number(double value) {
    char text[32];
    // Small nonzero values keep four significant digits and others three: 0.01234 prints as
    // 0.01234, while 1234 prints as 1.23e+03.
    std::snprintf(text, sizeof text, value != 0 && value < 0.1 ? "%.4g" : "%.3g", value);
    return text;
}

double Ratio(const Row& row) {
    // Without a positive reference the ratio is 0, so a ratio goal then counts as met whenever its
    // limit is not negative.
    return row.referenceFigure > 0 ? row.figure / row.referenceFigure : 0;
}

std::string GoalText(const Row& row) {
    return row.goal.kind == Goal::Kind::RatioAtMost ? "<= " + Number(row.goal.limit) + "x"
                                                    : "<= " + Number(row.goal.limit) + " " + row.unit;
}

bool Met(const Row& row) {
    const double measured = row.goal.kind == Goal::Kind::RatioAtMost ? Ratio(row) : row.figure;
    return measured <= row.goal.limit;
}

}  // namespace

void AddGoalRow(const std::string& measure, const std::string& unit, double figure,
                const std::string& reference, double referenceFigure, Goal goal) {
    Row row{measure, unit, reference, figure, referenceFigure, goal};
    auto& rows = Rows();
    // Rows are matched on the measure text alone, whatever their unit or reference.
    auto same = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.measure == measure; });
    if (same != rows.end())
        *same = row;
    else
        rows.push_back(row);
}

void PrintGoalTable(std::ostream& out) {
    // When no rows were given, nothing is printed, not even the header.
    if (Rows().empty()) return;
    out << "\n| measure | figure | reference | ratio | goal | met |\n|---|---|---|---|---|---|\n";
    for (const Row& row : Rows()) {
        const std::string reference =
            row.reference.empty() ? "" : row.reference + ": " + Number(row.referenceFigure) + " " + row.unit;
        const std::string ratio = row.referenceFigure > 0 ? Number(Ratio(row)) + "x" : "";
        out << "| " << row.measure << " | " << Number(row.figure) << " " << row.unit << " | " << reference
            << " | " << ratio << " | " << GoalText(row) << " | " << (Met(row) ? "yes" : "no") << " |\n";
    }
}

}  // namespace pellavan
