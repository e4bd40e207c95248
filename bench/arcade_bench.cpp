#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/headless_game.h"
#include "cpu_time.h"
#include "engine/object_creation.h"
#include "games/arcade/cell_object_bball.h"
#include "games/arcade/cell_object_shot.h"
#include "games/arcade/play_area_object_bkr.h"
#include "games/arcade/play_area_object_bob.h"
#include "games/arcade/play_area_object_shtr.h"
#include "logic/game_logic_layer.h"
#include "shell/game_context.h"
#include "shell/graphics_setup.h"

namespace pellavan {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr double kFramePeriodSeconds = 0.050;
constexpr int kLargestFormation = 24;

// A game folder made for the benchmarks: a sub-game "game" holding one play area of each kind, its cells
// 40 x 40 pictures, the ball 10 x 10, the shots 4 x 10; one formation of 24 enemies.
struct ArcadeFolder {
    std::string path;

    ArcadeFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pellavan-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
        for (const char* cell :
             {"good", "cell1", "cell2", "cell3", "cell4", "cell5", "cell6", "paddle", "ship", "enemy"})
            Cell(cell, 40, 40);
        Cell("ball", 10, 10);
        Cell("shot", 4, 10);
        for (const char* kind : {"playareabobbler", "playareablinker", "playareashooter"}) {
            Write(std::string("Info/") + kind + ".txt",
                  std::string("subgame\ngame\n0\n0\n0\n0\nnothing\n<CurrentDirectory>\\") + kind +
                      "kids.txt\n\n");
            Write(std::string("Info/") + kind + "kids.txt", std::string("\\Info\\") + kind + "area.txt\n");
            Write(std::string("Info/") + kind + "area.txt",
                  std::string(kind) + "\narea\n0\n0\n0\n0\n<CurrentDirectory>\\areadata.txt\nnothing\n\n");
        }
        Write("Info/areadata.txt",
              "nothing\nnothing\nnothing\nnothing\nnothing\n<CurrentDirectory>\\shooter.txt\n");
        Write("Info/shooter.txt", "Germs\n1\n1\n<CurrentDirectory>\\cells.txt\nx\nx\n");
        Write("Info/cells.txt",
              "\\Info\\game\\shipdata.txt\n\\Info\\game\\enemydata.txt\n\\Info\\game\\shotdata.txt\n");
        std::string formation;
        for (int i = 0; i < kLargestFormation; ++i)
            formation += std::to_string(50 + (i % 8) * 50) + " " + std::to_string(50 + (i / 8) * 60) + " ";
        Write("Info/shooterdata.txt", formation + "*");
    }
    ~ArcadeFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    void Write(const std::string& relative, const std::string& text) const {
        const auto full = std::filesystem::path(path) / relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << text;
    }
    void Cell(const std::string& name, int w, int h) const {
        const std::string base = "Info/game/" + name;
        Write(base + "data.txt", "<CurrentDirectory>\\" + name + "states.txt\n<CurrentDirectory>\\" + name +
                                     "anim.txt\nnothing\nnothing\n");
        Write(base + "states.txt",
              "default\nnothing\nshow\nnothing\nx\nx\nbad\nnothing\nshow\nnothing\nx\nx\n");
        Write(base + "anim.txt", "<CurrentDirectory>\\" + name + ".bmp\n<CurrentDirectory>\\" + name +
                                     "frames.txt\nshow\n0\nnonloop\nnothing\nf\nstatedone\n");
        Write(base + "frames.txt",
              "f\nnothing\nstable\nstable\n0\n0\n" + std::to_string(w) + "\n" + std::to_string(h) + "\nx\n");
        // A disc on the transparent grey.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
        for (int y = 0; y < h; ++y) {
            auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
            for (int x = 0; x < w; ++x) {
                const int dx = 2 * x - w, dy = 2 * y - h;
                const bool inside = dx * dx + dy * dy < w * h;
                row[3 * x] = inside ? 0xE0 : 0xC8;
                row[3 * x + 1] = inside ? 0x40 : 0xC8;
                row[3 * x + 2] = inside ? 0x20 : 0xC8;
            }
        }
        SDL_SaveBMP(surface, (path + "/" + base + ".bmp").c_str());
        SDL_FreeSurface(surface);
    }
};

struct Sink {
    std::ostringstream sink;
    ArcadeFolder folder;
};

// A started play area of the kind `typeWord` inside its sub-game, drawn by the logic layer as the screen.
struct ArcadeRun : Sink, HeadlessGame {
    GameObjectPtr holder;
    GameObjectPtr object;

    explicit ArcadeRun(const std::string& typeWord) : HeadlessGame(sink, folder.path) {
        context.log.Mute();
        SetUpGraphics(context);
        context.TheLogicLayer = std::make_shared<GameLogicLayer>(context);
        holder = CreateGameObject(context, context.GamePath + "\\Info\\" + typeWord + ".txt",
                                  ParentRef::Of(std::shared_ptr<MessageReceiver>(context.TheLogicLayer)));
        object = holder->Children().Snapshot().front();
        holder->TurnOn();  // turns the play area on, which builds its game
        std::string start = "startgame";
        bool isValid = false;
        object->HandleMessage(start, nullptr, false, isValid);
        context.TheLogicLayer->m_ptrCurrentScreen = holder;
    }
    ~ArcadeRun() {
        context.TheLogicLayer->m_ptrCurrentScreen.reset();
        holder->TurnOff();
        holder->Release(true);
        ReleaseGraphics(context);
    }
    PlayAreaObject& Area() { return dynamic_cast<PlayAreaObject&>(*object); }
};

// The bobbler game at its fullest: four wrong clicks have added their batches, 42 cells.
void FillBobbler(ArcadeRun& run) {
    const auto good = run.Area().Cells().front();
    for (int click = 0; click < 4; ++click) {
        good->xval(700);
        good->yval(500);
        run.object->UpdateGameObject(720, 520, "mouseclick");
    }
}

// Keeps the blinker's ball in the open, below the bricks and above the paddle.
void PlaceBall(ArcadeRun& run) {
    auto& ball = *dynamic_cast<PlayAreaObject_Bkr&>(run.Area()).Ball();
    ball.xval(300);
    ball.yval(450);
}

// Keeps all ten of the child's shots in flight, clear of the enemies.
void FillShots(ArcadeRun& run) {
    for (const auto& cell : run.Area().Cells()) {
        auto* shot = dynamic_cast<CellObject_Shot*>(cell.get());
        if (!shot || shot->Visible()) continue;
        shot->SetVisible(true);
        shot->SetGoal(760, 535);
        shot->Reset();
        shot->SetGoodCell(true);
    }
}

void Prepare(ArcadeRun& run, const std::string& typeWord) {
    if (typeWord == "playareabobbler") FillBobbler(run);
    if (typeWord == "playareablinker") PlaceBall(run);
    if (typeWord == "playareashooter") FillShots(run);
}

// The kind's tick period in seconds at the normal difficulty.
double TickPeriodSeconds(const std::string& typeWord) {
    if (typeWord == "playareabobbler") return 0.100;
    if (typeWord == "playareablinker") return 0.075;
    return 0.060;
}

// Reports the time of one iteration as a fraction of `periodSeconds` in the counter "of_period".
void ReportFraction(benchmark::State& state, SteadyClock::time_point start, double periodSeconds) {
    const std::chrono::duration<double> elapsed = SteadyClock::now() - start;
    if (state.iterations() == 0) return;
    state.counters["of_period"] = elapsed.count() / static_cast<double>(state.iterations()) / periodSeconds;
}

// One tick of a play area at its fullest.
void BM_PlayAreaTick(benchmark::State& state, const std::string& typeWord) {
    ArcadeRun run(typeWord);
    Prepare(run, typeWord);
    if (typeWord == "playareabobbler" && run.Area().Cells().size() != 42) state.SkipWithError("not 42 cells");
    const auto start = SteadyClock::now();
    for (auto _ : state) {
        if (typeWord != "playareabobbler") Prepare(run, typeWord);
        run.Area().UpdateGameData();
    }
    ReportFraction(state, start, TickPeriodSeconds(typeWord));
    if (run.Area().Stopped()) state.SkipWithError("the game ended during the benchmark");
}

// One frame of the sub-game screen composed with the play area at its fullest, against the 50 ms tick: the
// play moves on between frames, as it does in play, so each frame differs from the last. CPU time of the
// drawing only.
void BM_PlayAreaFrame(benchmark::State& state, const std::string& typeWord) {
    ArcadeRun run(typeWord);
    Prepare(run, typeWord);
    run.Area().UpdateGameData();
    double totalMs = 0;
    for (auto _ : state) {
        if (typeWord != "playareabobbler") Prepare(run, typeWord);
        run.Area().UpdateGameData();
        const double ms = CpuMsOf([&] { run.context.TheLogicLayer->draw(); });
        state.SetIterationTime(ms / 1e3);
        totalMs += ms;
    }
    if (state.iterations() > 0)
        state.counters["of_period"] =
            totalMs / static_cast<double>(state.iterations()) / (kFramePeriodSeconds * 1e3);
}

BENCHMARK_CAPTURE(BM_PlayAreaTick, bobbler_42_cells, std::string("playareabobbler"));
BENCHMARK_CAPTURE(BM_PlayAreaTick, blinker_32_bricks, std::string("playareablinker"));
BENCHMARK_CAPTURE(BM_PlayAreaTick, shooter_24_enemies_10_shots, std::string("playareashooter"));
BENCHMARK_CAPTURE(BM_PlayAreaFrame, bobbler_42_cells, std::string("playareabobbler"))->UseManualTime();
BENCHMARK_CAPTURE(BM_PlayAreaFrame, blinker_32_bricks, std::string("playareablinker"))->UseManualTime();
BENCHMARK_CAPTURE(BM_PlayAreaFrame, shooter_24_enemies_10_shots, std::string("playareashooter"))
    ->UseManualTime();

}  // namespace
}  // namespace pellavan
