#include <benchmark/benchmark.h>

#include <iostream>

#include "goal_table.h"

// Google Benchmark's own main, followed by the table of every figure against its reference and goal.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    pellavan::PrintGoalTable(std::cout);
    return 0;
}
