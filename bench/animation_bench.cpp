/*
 * Benchmarks that load and animate objects built from small text files written into fresh
 * temporary folders. AnimationGame writes one object's definition, states, animation and frames,
 * and Load creates a new object from them. The benchmarks time loading, one animation step, and a
 * timer tick against stepping the same objects directly as the object count grows. They also time
 * whole drawn ticks of the demo's room on two back-ends, with three rooms timed turn about in one
 * loop. Medians go into counters and into rows of the goal table, and each destructor removes the
 * folder it made.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/headless_game.h"
#include "cpu_time.h"
#include "demo_game.h"
#include "engine/forwarding_object.h"
#include "engine/object_creation.h"
#include "goal_table.h"
#include "logic/game_logic_layer.h"
#include "media/graphics/frame_geometry.h"

namespace pellavan {
namespace {

// Where the message boxes of a benchmark run go; made before the game that prints into it.
struct Sink {
    std::ostringstream sink;
};

// mkdtemp fills in the trailing XXXXXX inside `pattern` and creates the folder; the pointer it
// returns points into `pattern`, so it is copied into the result before `pattern` goes out of
// scope.
std::string MakeFolderIn(const std::filesystem::path& parent) {
    std::string pattern = (parent / "pellavan-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data());
}

std::string MakeFolder() {
    return MakeFolderIn(std::filesystem::temp_directory_path());
}

// A game over a temporary folder holding one object whose looping animation steps every 50 ms through
// `frameCount` frames.
struct AnimationGame : Sink, HeadlessGame {
    std::string folder;

    // HeadlessGame is given an empty game path, so GamePath is pointed at the new folder in the
    // body, once `folder` exists.
    explicit AnimationGame(int frameCount = 200) : HeadlessGame(sink, ""), folder(MakeFolder()) {
        context.GamePath = folder;
        context.AnimationTimers.emplace();
        context.GameRunningFlag = true;
        std::ostringstream frames, names, names2;
        // Frame i sits i * 10 along the picture, so f3 starts at 30; odd frames are named in
        // `names` and even ones in `names2`.
        for (int i = 0; i < frameCount; ++i) {
            frames << "f" << i << "\nnothing\nstable+2\nstable\n" << i * 10 << "\n0\n10\n10\nx\n";
            (i % 2 ? names : names2) << "f" << i << ' ';
        }
        // The files chain by `<CurrentDirectory>` paths: obj.txt names data.txt, which names
        // states.txt and anim.txt, and anim.txt names frames.txt.
        Write("obj.txt", "button\nobj\n0\n0\n0\n0\n<CurrentDirectory>\\data.txt\nnothing\n\n");
        Write("data.txt", "<CurrentDirectory>\\states.txt\n<CurrentDirectory>\\anim.txt\nnothing\nnothing\n");
        Write("states.txt", "default\nnothing\nrun\nnothing\nx\nx\n");
        // The odd frame names form one line and the even ones the next; with 200 frames that is
        // 100 names on each line.
        Write("anim.txt", "p.bmp\n<CurrentDirectory>\\frames.txt\nrun\n50\nloop\nnothing\n" + names.str() +
                              "\n" + names2.str() + "\nstatedone\n");
        Write("frames.txt", frames.str());
    }
    // Deletes the folder with every file written into it, so a run leaves nothing behind.
    ~AnimationGame() { std::filesystem::remove_all(folder); }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so it is closed and flushed at the end of this statement,
        // before any Load reads the file.
        std::ofstream(folder + "/" + name) << text;
    }
    // Each call makes a new object from the same files, and the caller must Release it.
    GameObjectPtr Load() { return CreateGameObject(context, folder + "\\obj.txt", {}); }
};

// Each iteration builds a fresh object from the 200 frames and releases it, so the time covers
// parsing and creating, not reuse.
void BM_LoadObjectWith200Frames(benchmark::State& state) {
    AnimationGame game;
    for (auto _ : state) {
        auto object = game.Load();
        benchmark::DoNotOptimize(object);
        object->Release(true);
    }
}
BENCHMARK(BM_LoadObjectWith200Frames)->Unit(benchmark::kMicrosecond);

// The object is turned on once before the loop, so each iteration times only one
// UpdateAnimationState.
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
    // Only four frames, so that the cost of loading stays small next to the ticks being measured.
    AnimationGame game(4);
    std::vector<GameObjectPtr> objects;
    for (int64_t i = 0; i < state.range(0); ++i) {
        objects.push_back(game.Load());
        objects.back()->TurnOn();
    }
    // A mismatch means the tick would step fewer objects than the direct loop does, so the ratio
    // would mean nothing.
    if (game.timers.RunningCount() != objects.size()) state.SkipWithError("an object has no timer");
    Interleaved run;
    run.Run(
        state, [&] { game.Wait(50); },
        [&] {
            for (auto& object : objects) object->UpdateAnimationState();
        });
    run.Report(state, "tick", "direct_steps");
    // The median is in ms, so times 1e3 gives microseconds, divided by the count: a 2 ms tick over
    // 1000 objects gives 2 us per object.
    state.counters["tick_us_per_object"] = Median(run.measured) * 1e3 / static_cast<double>(objects.size());
    for (auto& object : objects) object->Release(true);
}
// With manual time, the reported time is the tick's CPU time that Interleaved sets each iteration.
BENCHMARK(BM_TickWithAnimatedObjects)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A folder in the demo game's folder holding one object whose looping animation shows the next of four
// 32 x 32 frames every 50 ms: discs of four colours on the transparent grey.
struct DrawnAnimationFolder {
    // The folder lies inside the demo game's folder and is made before the constructor body writes
    // into it.
    std::string path = MakeFolderIn(PELLAVAN_GAME_DIR);

    DrawnAnimationFolder() {
        // Four 32 x 32 frames side by side make the 128 x 32 sheet.
        SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, 128, 32, 32, SDL_PIXELFORMAT_XRGB8888);
        for (int y = 0; y < 32; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(sheet->pixels) + y * sheet->pitch);
            for (int x = 0; x < 128; ++x) {
                // Each frame's centre is at 16, 16 within its column: for x 40 and y 20, dx is -8
                // and dy is 4, and 80 < 196, so the pixel lies inside the disc.
                const int dx = x % 32 - 16, dy = y - 16;
                row[x] = dx * dx + dy * dy < 14 * 14 ? 0x203040u * static_cast<uint32_t>(x / 32 + 1)
                                                     : kDesignerTransparent;
            }
        }
        // Saved as p.bmp, the name anim.txt gives by its `<CurrentDirectory>` path.
        SDL_SaveBMP(sheet, (path + "/p.bmp").c_str());
        SDL_FreeSurface(sheet);
        std::ostringstream frames, steps;
        for (int i = 0; i < 4; ++i) {
            // Frame i starts at i * 32, which picks the i-th column of the sheet: f2 starts at 64.
            frames << "f" << i << "\nnothing\nstable\nstable\n" << i * 32 << "\n0\n32\n32\nx\n";
            steps << "f" << i << " ";
        }
        Write("obj.txt", "button\nobj\n0\n0\n0\n0\n<CurrentDirectory>\\data.txt\nnothing\n\n");
        Write("data.txt", "<CurrentDirectory>\\states.txt\n<CurrentDirectory>\\anim.txt\nnothing\nnothing\n");
        Write("states.txt", "default\nnothing\nrun\nnothing\nx\nx\n");
        Write("anim.txt",
              "<CurrentDirectory>\\p.bmp\n<CurrentDirectory>\\frames.txt\nrun\n50\nloop\nnothing\n" +
                  steps.str() + "\nstatedone\n");
        Write("frames.txt", frames.str());
    }
    ~DrawnAnimationFolder() { std::filesystem::remove_all(path); }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(path + "/" + name) << text;
    }
};

// The demo's empty room with `count` of those objects spread over it, each stepping every tick.
struct AnimatedRoom : DemoOnBackEnd {
    std::vector<GameObjectPtr> objects;

    AnimatedRoom(const std::string& backEnd, const DrawnAnimationFolder& folder, int count)
        : DemoOnBackEnd(backEnd) {
        Show("emptyroom1");
        auto& room = *context.TheLogicLayer->m_ptrCurrentScreen;
        for (int i = 0; i < count; ++i) {
            objects.push_back(CreateGameObject(context, folder.path + "\\obj.txt", {}));
            // The x spread runs from -10 to 779 and the y spread from -10 to 579; for i = 7, x is
            // 959 % 790 - 10 = 159 and y is 623 % 590 - 10 = 23.
            objects.back()->xval(static_cast<int16_t>((i * 137) % 790 - 10));
            objects.back()->yval(static_cast<int16_t>((i * 89) % 590 - 10));
            // Each child gets its own name built from its index.
            room.Children().Add("animated" + std::to_string(i), objects.back());
            objects.back()->TurnOn();
        }
        // One tick runs before any measurement, so every room has already stepped once when the
        // timing starts.
        Wait(GameLogicLayer::kTickMs);
    }
    ~AnimatedRoom() {
        for (auto& object : objects) {
            object->TurnOff();
            object->Release(true);
        }
    }
};

// Whole ticks of a screen with 100, 1000 and 3000 animated objects, every one of them drawn anew each
// tick, the three turn about in one loop: the ratios show whether the tick grows linearly with them.
void TickAnimatedRooms(benchmark::State& state, const std::string& backEnd, const char* name,
                       double goalAt1000Ms) {
    DrawnAnimationFolder folder;
    // All three rooms share one folder of files and exist together for the whole run.
    AnimatedRoom few(backEnd, folder, 100), many(backEnd, folder, 1000), most(backEnd, folder, 3000);
    // Only the smallest room is checked; the return skips the loop and the goal rows.
    if (few.timers.RunningCount() < 100) {
        state.SkipWithError("the objects do not animate");
        return;
    }
    std::vector<double> fewMs, manyMs, mostMs;
    for (auto _ : state) {
        fewMs.push_back(CpuMsOf([&] { few.Wait(GameLogicLayer::kTickMs); }));
        const double ms = CpuMsOf([&] { many.Wait(GameLogicLayer::kTickMs); });
        // Only the 1000-object tick becomes the iteration time; the other two are recorded beside
        // it for the ratios.
        state.SetIterationTime(ms / 1e3);
        manyMs.push_back(ms);
        mostMs.push_back(CpuMsOf([&] { most.Wait(GameLogicLayer::kTickMs); }));
    }
    const double at100 = Median(fewMs), at1000 = Median(manyMs), at3000 = Median(mostMs);
    state.counters["tick_100_ms"] = at100;
    state.counters["tick_1000_ms"] = at1000;
    state.counters["tick_3000_ms"] = at3000;
    const std::string measure = std::string("whole tick with 1000 animated objects drawn, ") + name;
    // A figure of 3 ms at 1000 objects against 0.3 ms at 100 gives a ratio of 10, within the limit
    // of 11 set for ten times the objects.
    AddGoalRow(measure, "ms", at1000, "", 0, Goal::FigureAtMost(goalAt1000Ms));
    AddGoalRow(measure + ", against 100", "ms", at1000, "100 objects", at100, Goal::RatioAtMost(11));
    AddGoalRow(std::string("whole tick with 3000 animated objects drawn, ") + name + ", against 1000", "ms",
               at3000, "1000 objects", at1000, Goal::RatioAtMost(3.3));
}

void BM_TickWithAnimatedObjectsDrawnDirectDraw(benchmark::State& state) {
    // The goal for DirectDraw is 3 ms for the 1000-object tick.
    TickAnimatedRooms(state, "directdraw", "DirectDraw", 3);
}
// A fixed 100 iterations gives each room 100 samples for its median.
BENCHMARK(BM_TickWithAnimatedObjectsDrawnDirectDraw)
    ->Iterations(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_TickWithAnimatedObjectsDrawnDirect3D(benchmark::State& state) {
    // The goal for Direct3D is 5 ms for the 1000-object tick.
    TickAnimatedRooms(state, "direct3d", "Direct3D", 5);
}
BENCHMARK(BM_TickWithAnimatedObjectsDrawnDirect3D)
    ->Iterations(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pellavan
