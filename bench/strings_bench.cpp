#include <benchmark/benchmark.h>

#include "platform/file_system.h"
#include "text/game_files.h"
#include "text/string_functions.h"

namespace pellavan {
namespace {

// Message handling splits and searches every message and script line; these are its hot spots.
void BM_SplitMessage(benchmark::State& state) {
    const std::string message = "toobj_doctor_runstate_startover_with_some_more_words";
    for (auto _ : state) benchmark::DoNotOptimize(SplitWords(message, "_"));
}
BENCHMARK(BM_SplitMessage);

void BM_CaseInsensitiveSearch(benchmark::State& state) {
    const std::string action = "armscalpelmouseclicknotmouseovernotheadstethoscopemouseclick";
    for (auto _ : state) {
        benchmark::DoNotOptimize(SF_InstrRev(action, "MOUSECLICK"));
        benchmark::DoNotOptimize(SF_replace(action, "Scalpel", "bandage"));
    }
}
BENCHMARK(BM_CaseInsensitiveSearch);

void BM_ResolveReference(benchmark::State& state) {
    const std::string game = "/home/player/games/pellavan";
    const std::string file = game + "\\Info\\Floor1\\PatientRoom1\\patient\\patientobj.txt";
    for (auto _ : state) {
        const std::string directory = GetObjectDirectory(game, file);
        benchmark::DoNotOptimize(ResolvePathDirectives(directory, "<PreviousDirectory>\\sounds\\ouch.wav"));
    }
}
BENCHMARK(BM_ResolveReference);

// Mapping a Windows path onto the disk with a warm directory cache, as every data file open does.
void BM_MapPathToDisk(benchmark::State& state) {
    FileSystem files;
    const std::string path = "\\USR\\share\\doc\\BASH\\README";
    files.ToDiskPath(path);
    for (auto _ : state) benchmark::DoNotOptimize(files.ToDiskPath(path));
}
BENCHMARK(BM_MapPathToDisk);

// The same, kept within a folder: each read is checked to stay inside it, links resolved.
void BM_MapPathToDiskKeptWithin(benchmark::State& state) {
    FileSystem files;
    files.KeepWithin("/usr/share");
    const std::string path = "/usr/share\\doc\\BASH\\README";
    files.ToDiskPath(path);
    for (auto _ : state) benchmark::DoNotOptimize(files.ToDiskPath(path));
}
BENCHMARK(BM_MapPathToDiskKeptWithin);

}  // namespace
}  // namespace pellavan
