#include <benchmark/benchmark.h>

#include <iostream>

#include "goal_table.h"
#include "platform/program_module.h"

// Google Benchmark's own main, followed by the table of every figure against its reference and goal.
int main(int argc, char** argv) {
    // The benchmarks' own program lies outside the game folder; the modules are built beside the game's.
    pellavan::SetProgramModuleFolder(PELLAVAN_GAME_DIR);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    pellavan::PrintGoalTable(std::cout);
    return 0;
}
