#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "app/headless_game.h"
#include "cpu_time.h"
#include "goal_table.h"
#include "logic/game_logic_layer.h"
#include "logic/screen_keeper.h"
#include "platform/exit_signal.h"
#include "platform/frame_source.h"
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
    // `backEnd` as --backend names it; "" for the one the settings choose.
    explicit DemoRun(const char* backEnd = "") : HeadlessGame(sink, PELLAVAN_GAME_DIR) {
        context.BackendOverride = backEnd;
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

// The program run as a process on a copy of the demo folder: to its first frame (a script of one tick),
// against a C program linked with every library the program once linked at start, which only opens SDL's
// video and audio, and against the same program stopping at once on a wrong option, which pays the launch
// and the linking only. CPU time of the child processes; wall time beside it. Without a display SDL's
// drivers are the dummy ones.
struct ProcessTimes {
    double cpuMs = 0, wallMs = 0;
    int status = -1;
};

// The child is spawned without a copy of this process's memory: after a fork its exec would pay for
// tearing down a copy that grows with what the benchmarks before it used.
ProcessTimes RunProgram(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> variables;
    for (char** v = environ; *v; ++v) variables.emplace_back(*v);
    for (const char* name : {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER"}) {
        if (!std::getenv(name)) variables.push_back(std::string(name) + "=dummy");
    }
    std::vector<char*> envp;
    for (auto& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&quiet, 1, 2);

    rusage before{}, after{};
    getrusage(RUSAGE_CHILDREN, &before);
    const double wallStart = WallMs();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) return {};
    int status = 0;
    waitpid(child, &status, 0);
    const double wall = WallMs() - wallStart;
    getrusage(RUSAGE_CHILDREN, &after);
    auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
    return {ms(after.ru_utime) + ms(after.ru_stime) - ms(before.ru_utime) - ms(before.ru_stime), wall,
            WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

void BM_StartUpProcessToFirstFrameVsCProgram(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("pellavan-bench-start-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::copy(std::string(PELLAVAN_GAME_DIR), folder, std::filesystem::copy_options::recursive);
    std::ofstream(folder / "tick.txt") << "wait 50\n";
    const std::string program = (folder / "pellavan").string();
    const std::vector<std::string> start = {program,
                                            "--headless",
                                            "--skip-dialogs",
                                            "--game-dir",
                                            folder.string(),
                                            "--script",
                                            (folder / "tick.txt").string()};
    // The first start writes the settings; the measured ones find them.
    if (RunProgram(start).status != 0) {
        state.SkipWithError("the program did not start (is it built next to the game folder?)");
        return;
    }
    if (RunProgram({PELLAVAN_STARTUP_REFERENCE}).status != 0) {
        state.SkipWithError("the C program did not open SDL's video and audio");
        return;
    }
    std::vector<double> wall, emptyWall, cProgram;
    Interleaved measured;
    for (auto _ : state) {
        const ProcessTimes run = RunProgram(start);
        const ProcessTimes empty = RunProgram({program, "--no-such-option"});
        const ProcessTimes reference = RunProgram({PELLAVAN_STARTUP_REFERENCE});
        state.SetIterationTime(run.cpuMs / 1e3);
        measured.measured.push_back(run.cpuMs);
        measured.reference.push_back(empty.cpuMs);
        cProgram.push_back(reference.cpuMs);
        wall.push_back(run.wallMs);
        emptyWall.push_back(empty.wallMs);
    }
    measured.Report(state, "start_cpu", "empty_launch_cpu");
    state.counters["c_program_cpu_ms"] = Median(cProgram);
    state.counters["vs_c_program"] = Median(measured.measured) / Median(cProgram);
    state.counters["start_wall_ms"] = Median(wall);
    state.counters["empty_launch_wall_ms"] = Median(emptyWall);
    AddGoalRow("start-up to the first frame, headless, the demo's music decoded (CPU of the process)", "ms",
               Median(measured.measured),
               "a C program linked with the same libraries opening SDL video and audio", Median(cProgram),
               Goal::RatioAtMost(1.3));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartUpProcessToFirstFrameVsCProgram)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

// Start-up to the first frame inside this process: loading everything, then the first tick.
void BM_StartUpToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        DemoRun run;
        run.timers.AdvanceTo(run.clock, GameLogicLayer::kTickMs);
        benchmark::DoNotOptimize(run.system.LastFrame().pixels.data());
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);

// "mtp" statements run by an object of the patient room, each taking its message up to the screen and
// down to the bunny; counted in statements executed.
void BM_MtpStatements(benchmark::State& state) {
    DemoRun run;
    auto& layer = run.InPatientRoom();
    auto bunny = *layer.m_ptrCurrentScreen->Children().Find("bunny");
    bool valid = true;
    for (auto _ : state) bunny->Interpret("mtp toobj_bunny_changestate_default", false, valid);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MtpStatements);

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

// One copy of an 800 x 600 frame, the yardstick of the frame benchmarks.
void CopyOneFrame() {
    static std::vector<uint32_t> from(800 * 600, 0x123456), to(from.size());
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
}

// The screens of the demo a child can stand on, by the names "cs_" takes them to.
const char* const kDemoScreens[] = {"introscreen", "floor1hall1",  "patientroomdoor1", "emptyroom1",
                                    "elevator",    "floor2hall",   "floor2room1",      "floor2room2",
                                    "floor2room3", "germgame",     "toothgame",        "spacegame",
                                    "floor3lab",   "floor3machine"};
constexpr const char* kPatientRoom = "patientroomdoor1";
constexpr const char* kPuzzleScreen = "floor3machine";
// 20 s of each screen: a few dozen of its ticks change the frame.
constexpr int kTicksPerScreen = 400;

// One screen's ticks. A tick whose frame is the one shown already draws nothing, so the median is taken
// over the ticks that changed the frame (0 when none did); the mean is of every tick.
struct ScreenTicks {
    std::string screen;
    double medianMs = 0;
    double meanMs = 0;
    size_t drawingTicks = 0;
};

std::string CurrentScreen(DemoRun& run) {
    const auto& screen = run.context.TheLogicLayer->m_ptrCurrentScreen;
    return screen ? screen->ObjectName() : "";
}

uint64_t ShownFrame(DemoRun& run) {
    return FingerprintOf(run.system.LastFramePixels());
}

// Each demo screen in turn, settled for a second, then `ticks` whole 50 ms ticks (timers, logic, composing
// the frame and ending it), each one's CPU time; whether its frame changed is looked at outside the timing.
// A screen that leaves by itself before its ticks are taken is left out.
std::vector<ScreenTicks> TickEveryDemoScreen(DemoRun& run, int ticks) {
    std::vector<ScreenTicks> result;
    for (const char* screen : kDemoScreens) {
        run.context.TheLogicLayer->Route(std::string("cs_") + screen);
        run.Wait(1000);
        if (CurrentScreen(run) != screen) continue;
        std::vector<double> drawing;
        double total = 0;
        uint64_t shown = ShownFrame(run);
        for (int i = 0; i < ticks; ++i) {
            const double ms = CpuMsOf([&] { run.Wait(GameLogicLayer::kTickMs); });
            total += ms;
            const uint64_t frame = ShownFrame(run);
            if (frame != shown) drawing.push_back(ms);
            shown = frame;
        }
        if (CurrentScreen(run) != screen) continue;
        result.push_back({screen, Median(drawing), total / ticks, drawing.size()});
    }
    return result;
}

// The puzzle screen as a child plays it: a piece tool from the wheel held over a cell of the board, where
// the target follows it. The mean CPU time of `ticks` whole ticks, the mouse resting in its cell; nothing
// when the puzzle did not take the tool for one to place.
std::optional<double> MeanTickWithAPieceToolOverTheBoard(DemoRun& run, int ticks) {
    GameLogicLayer& layer = *run.context.TheLogicLayer;
    layer.Route(std::string("cs_") + kPuzzleScreen);
    run.Wait(1000);
    layer.Route("cursor_rightmirror");
    layer.MapMouseCoords(315, 300);
    run.Wait(1000);
    const auto puzzle = layer.m_ptrCurrentScreen->Children().Find("Puzzle1");
    if (!puzzle || (*puzzle)->Report().extras.find(" placing=1") == std::string::npos) return std::nullopt;
    double total = 0;
    for (int i = 0; i < ticks; ++i) total += CpuMsOf([&] { run.Wait(GameLogicLayer::kTickMs); });
    layer.Route("cursor_hand");
    return total / ticks;
}

const ScreenTicks* Find(const std::vector<ScreenTicks>& ticks, const std::string& screen) {
    for (const ScreenTicks& t : ticks) {
        if (t.screen == screen) return &t;
    }
    return nullptr;
}

const ScreenTicks* Busiest(const std::vector<ScreenTicks>& ticks) {
    const ScreenTicks* busiest = nullptr;
    for (const ScreenTicks& t : ticks) {
        if (!busiest || t.medianMs > busiest->medianMs) busiest = &t;
    }
    return busiest;
}

// Every screen of the demo ticked in turn, DirectDraw, to find the busiest; it and the puzzle screen are
// given against the patient room, which the earlier figures took for the busiest: the ticks that change
// the frame, and the mean of every tick, also with a piece tool over the puzzle's board.
void BM_EveryDemoScreenTickDirectDraw(benchmark::State& state) {
    DemoRun run("directdraw");
    std::vector<ScreenTicks> ticks;
    std::optional<double> placing;
    for (auto _ : state) {
        const double ms = CpuMsOf([&] {
            ticks = TickEveryDemoScreen(run, kTicksPerScreen);
            placing = MeanTickWithAPieceToolOverTheBoard(run, kTicksPerScreen);
        });
        state.SetIterationTime(ms / 1e3);
    }
    for (const ScreenTicks& t : ticks) {
        state.counters[t.screen + "_ms"] = t.medianMs;
        state.counters[t.screen + "_mean_ms"] = t.meanMs;
        state.counters[t.screen + "_drawing_ticks"] = static_cast<double>(t.drawingTicks);
    }
    const ScreenTicks* patient = Find(ticks, kPatientRoom);
    const ScreenTicks* puzzle = Find(ticks, kPuzzleScreen);
    const ScreenTicks* busiest = Busiest(ticks);
    if (!patient || !puzzle || !busiest || !placing) {
        state.SkipWithError("the patient room or the puzzle screen could not be ticked");
        return;
    }
    state.counters["floor3machine_piece_tool_mean_ms"] = *placing;
    const std::string drawing = "median tick that changes the frame";
    AddGoalRow(drawing + " on the busiest demo screen, measured (" + busiest->screen + "), DirectDraw", "ms",
               busiest->medianMs, "the same in the patient room", patient->medianMs, Goal::RatioAtMost(3));
    AddGoalRow(drawing + " on the puzzle screen (machine), DirectDraw", "ms", puzzle->medianMs,
               "the same in the patient room", patient->medianMs, Goal::RatioAtMost(3));
    AddGoalRow("mean tick on the puzzle screen (machine), DirectDraw", "ms", puzzle->meanMs,
               "the same in the patient room", patient->meanMs, Goal::RatioAtMost(3));
    AddGoalRow("mean tick on the puzzle screen (machine) with a piece tool over the board, DirectDraw", "ms",
               *placing, "mean tick in the patient room", patient->meanMs, Goal::RatioAtMost(3));
}
BENCHMARK(BM_EveryDemoScreenTickDirectDraw)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// A whole 50 ms tick on the busiest screen of the demo, found by ticking every screen: its timers, the
// logic, composing the frame and ending it; against one copy of the frame. A tick whose frame is the last
// one again draws nothing, so the mean and the 95th percentile are reported besides the median.
void BM_BusiestScreenTickVsOneFrameCopy(benchmark::State& state) {
    DemoRun run;
    const std::vector<ScreenTicks> ticks = TickEveryDemoScreen(run, kTicksPerScreen);
    const ScreenTicks* busiest = Busiest(ticks);
    if (!busiest) {
        state.SkipWithError("no screen of the demo could be ticked");
        return;
    }
    state.SetLabel(busiest->screen);
    run.context.TheLogicLayer->Route("cs_" + busiest->screen);
    run.Wait(1000);  // the screen settles
    Interleaved measured;
    measured.Run(
        state, [&] { run.Wait(GameLogicLayer::kTickMs); }, CopyOneFrame);
    measured.Report(state, "tick", "frame_copy");
    state.counters["tick_percent_of_50ms"] = Median(measured.measured) * 100 / GameLogicLayer::kTickMs;
    if (measured.measured.empty()) return;
    std::vector<double> samples = measured.measured;
    std::sort(samples.begin(), samples.end());
    double sum = 0;
    for (double ms : samples) sum += ms;
    state.counters["tick_mean_ms"] = sum / static_cast<double>(samples.size());
    state.counters["tick_p95_ms"] = samples[samples.size() * 95 / 100];
}
BENCHMARK(BM_BusiestScreenTickVsOneFrameCopy)->UseManualTime()->Unit(benchmark::kMillisecond);

// The first visit of the patient room in a fresh run ("cs_" and one tick), with nothing of it cached:
// directory listings, pictures and decoded sounds; against a later visit of the same screen.
void BM_FirstVisitVsRevisitOfTheBusiestScreen(benchmark::State& state) {
    Interleaved measured;
    for (auto _ : state) {
        DemoRun run;
        const double cold = CpuMsOf([&] {
            run.InPatientRoom();
            run.Wait(GameLogicLayer::kTickMs);
        });
        state.SetIterationTime(cold / 1e3);
        measured.measured.push_back(cold);
        run.context.TheLogicLayer->Route("cs_floor1hall1");
        run.Wait(GameLogicLayer::kTickMs);
        measured.reference.push_back(CpuMsOf([&] {
            run.InPatientRoom();
            run.Wait(GameLogicLayer::kTickMs);
        }));
    }
    measured.Report(state, "first_visit", "revisit");
}
BENCHMARK(BM_FirstVisitVsRevisitOfTheBusiestScreen)->UseManualTime()->Unit(benchmark::kMillisecond);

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
