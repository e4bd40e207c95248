#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/headless_game.h"
#include "cpu_time.h"
#include "engine/forwarding_object.h"
#include "engine/object_creation.h"

namespace pellavan {
namespace {

// Where the message boxes of a benchmark run go; made before the game that prints into it.
struct Sink {
    std::ostringstream sink;
};

std::string MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pellavan-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data());
}

// A game over a temporary folder holding one object whose looping animation steps every 50 ms through
// `frameCount` frames.
struct AnimationGame : Sink, HeadlessGame {
    std::string folder;

    explicit AnimationGame(int frameCount = 200) : HeadlessGame(sink, ""), folder(MakeFolder()) {
        context.GamePath = folder;
        context.AnimationTimers.emplace();
        context.GameRunningFlag = true;
        std::ostringstream frames, names, names2;
        for (int i = 0; i < frameCount; ++i) {
            frames << "f" << i << "\nnothing\nstable+2\nstable\n" << i * 10 << "\n0\n10\n10\nx\n";
            (i % 2 ? names : names2) << "f" << i << ' ';
        }
        Write("obj.txt", "button\nobj\n0\n0\n0\n0\n<CurrentDirectory>\\data.txt\nnothing\n\n");
        Write("data.txt", "<CurrentDirectory>\\states.txt\n<CurrentDirectory>\\anim.txt\nnothing\nnothing\n");
        Write("states.txt", "default\nnothing\nrun\nnothing\nx\nx\n");
        Write("anim.txt", "p.bmp\n<CurrentDirectory>\\frames.txt\nrun\n50\nloop\nnothing\n" + names.str() +
                              "\n" + names2.str() + "\nstatedone\n");
        Write("frames.txt", frames.str());
    }
    ~AnimationGame() { std::filesystem::remove_all(folder); }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(folder + "/" + name) << text;
    }
    GameObjectPtr Load() { return CreateGameObject(context, folder + "\\obj.txt", {}); }
};

void BM_LoadObjectWith200Frames(benchmark::State& state) {
    AnimationGame game;
    for (auto _ : state) {
        auto object = game.Load();
        benchmark::DoNotOptimize(object);
        object->Release(true);
    }
}
BENCHMARK(BM_LoadObjectWith200Frames)->Unit(benchmark::kMicrosecond);

void BM_AnimationStep(benchmark::State& state) {
    AnimationGame game;
    auto object = game.Load();
    object->TurnOn();
    for (auto _ : state) object->UpdateAnimationState();
    object->TurnOff();
    object->Release(true);
}
BENCHMARK(BM_AnimationStep);

// One 50 ms tick of the timers with N objects animating, against stepping the same objects directly: the
// ratio stays flat when finding each object's timer costs the same however many objects there are.
void BM_TickWithAnimatedObjects(benchmark::State& state) {
    AnimationGame game(4);
    std::vector<GameObjectPtr> objects;
    for (int64_t i = 0; i < state.range(0); ++i) {
        objects.push_back(game.Load());
        objects.back()->TurnOn();
    }
    if (game.timers.RunningCount() != objects.size()) state.SkipWithError("an object has no timer");
    Interleaved run;
    run.Run(
        state, [&] { game.Wait(50); },
        [&] {
            for (auto& object : objects) object->UpdateAnimationState();
        });
    run.Report(state, "tick", "direct_steps");
    state.counters["tick_us_per_object"] = Median(run.measured) * 1e3 / static_cast<double>(objects.size());
    for (auto& object : objects) object->Release(true);
}
BENCHMARK(BM_TickWithAnimatedObjects)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pellavan
