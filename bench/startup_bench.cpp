#include <benchmark/benchmark.h>

#include <sstream>

#include "app/headless_game.h"
#include "logic/game_logic_layer.h"
#include "logic/screen_keeper.h"
#include "platform/exit_signal.h"
#include "shell/game_context.h"
#include "shell/game_screen.h"
#include "shell/start_game.h"

namespace pellavan {
namespace {

// Where the message boxes of a benchmark run go; made before the game that prints into it.
struct Sink {
    std::ostringstream sink;
};

// The built demo game, started headless as a run starts it.
struct DemoRun : Sink, HeadlessGame {
    DemoRun() : HeadlessGame(sink, PELLAVAN_GAME_DIR) {
        context.GameRunningFlag = true;
        GameScreen(context).Load();
    }
    // The logic layer with the patient room shown: the busiest screen of the demo.
    GameLogicLayer& InPatientRoom() {
        context.TheLogicLayer->Route("cs_patientroomdoor1");
        return *context.TheLogicLayer;
    }
    ~DemoRun() {
        try {
            RunExitSteps(context);
        } catch (...) {
        }
    }
};

// Start-up to the first frame on the window: loading everything, then the first tick.
void BM_StartUpToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        DemoRun run;
        run.timers.AdvanceTo(run.clock, GameLogicLayer::kTickMs);
        benchmark::DoNotOptimize(run.system.LastFrame().pixels.data());
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);

// Loading a screen that is not cached: its header, data, pictures and children.
void BM_ColdScreenLoad(benchmark::State& state) {
    DemoRun run;
    for (auto _ : state) {
        ScreenKeeper keeper(run.context);
        keeper.InitializeScreenKeeper("\\Info\\screens.txt", run.context.TheLogicLayer);
        auto screen = keeper.GetScreen("floor1hall1");
        benchmark::DoNotOptimize(screen);
        keeper.Release();
    }
}
BENCHMARK(BM_ColdScreenLoad)->Unit(benchmark::kMillisecond);

// One frame of the intro screen, composed and presented.
void BM_ComposeFrame(benchmark::State& state) {
    DemoRun run;
    auto& layer = *run.context.TheLogicLayer;
    for (auto _ : state) layer.draw();
}
BENCHMARK(BM_ComposeFrame)->Unit(benchmark::kMicrosecond);

// Messages routed from the top through the patient room to the bunny and back to its state.
void BM_RouteMessageToAnObject(benchmark::State& state) {
    DemoRun run;
    auto& layer = run.InPatientRoom();
    for (auto _ : state) layer.Route("toobj_bunny_changestate_default");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RouteMessageToAnObject);

// A script run by a user event: the bunny's state script with a tool over its tummy.
void BM_ScriptExecution(benchmark::State& state) {
    DemoRun run;
    auto& layer = run.InPatientRoom();
    auto bunny = *layer.m_ptrCurrentScreen->Children().Find("bunny");
    for (auto _ : state) bunny->UpdateGameObject(-1, -1, "mouseover");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScriptExecution);

// One mouse move over the busiest screen: every object hit-tests the point and runs its script.
void BM_MouseMoveOverTheBusiestScreen(benchmark::State& state) {
    DemoRun run;
    auto& layer = run.InPatientRoom();
    int x = 0;
    for (auto _ : state) {
        layer.MapMouseCoords(static_cast<int16_t>(x), 300);
        x = (x + 37) % 800;
    }
}
BENCHMARK(BM_MouseMoveOverTheBusiestScreen);

}  // namespace
}  // namespace pellavan
