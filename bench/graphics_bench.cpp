#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <vector>

#include "cpu_time.h"
#include "demo_game.h"
#include "goal_table.h"
#include "logic/game_logic_layer.h"
#include "media/graphics/device/graphics_devices.h"
#include "media/graphics/frame_geometry.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/headless_system.h"
#include "platform/random.h"
#include "platform/sdl/sdl_system.h"
#include "platform/timer_service.h"
#include "shell/game_context.h"
#include "shell/game_services.h"

namespace pellavan {
namespace {

constexpr int kSprites = 40;
constexpr int kSpriteSize = 100;

// A busy screen: an 800 x 600 background and colour-keyed 100 x 100 sprites (40 unless asked), a few of
// them across the screen's edges, as the drawing of one tick hands them to the back-end.
struct Scene {
    struct Sprite {
        int x, y;
    };
    std::string folder;
    std::vector<Sprite> sprites;

    explicit Scene(int spriteCount = kSprites) {
        std::string pattern = (std::filesystem::temp_directory_path() / "pellavan-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        // The background twice, in two files: the back-ends share the picture of files loaded twice.
        for (const char* name : {"/background.bmp", "/background2.bmp"}) {
            WriteBitmap(folder + name, kScreenWidth, kScreenHeight, [](int x, int y) {
                return static_cast<uint32_t>(((x * 255 / 800) << 16) | ((y * 255 / 600) << 8) | 0x40);
            });
        }
        // A disc on the transparent grey, so about a fifth of each sprite is left out.
        WriteBitmap(folder + "/sprite.bmp", kSpriteSize, kSpriteSize, [](int x, int y) {
            const int dx = x - 50, dy = y - 50;
            return dx * dx + dy * dy < 48 * 48 ? 0xE04020u + static_cast<uint32_t>(x) : kDesignerTransparent;
        });
        for (int i = 0; i < spriteCount; ++i) sprites.push_back({(i * 137) % 860 - 30, (i * 89) % 640 - 20});
    }
    ~Scene() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    template <class Colour>
    static void WriteBitmap(const std::string& path, int w, int h, Colour colour) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_XRGB8888);
        for (int y = 0; y < h; ++y) {
            auto* row =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < w; ++x) row[x] = colour(x, y);
        }
        SDL_SaveBMP(surface, path.c_str());
        SDL_FreeSurface(surface);
    }
};

// A game on the headless system, or on a real one when given.
struct BenchGame {
    std::ostringstream output;
    std::unique_ptr<System> system;
    VirtualClock clock;
    GameServices services;
    GameContext& context = services.context;

    explicit BenchGame(std::unique_ptr<System> real = nullptr)
        : system(real ? std::move(real) : std::make_unique<HeadlessSystem>(output)),
          services(*system, clock, 1, "") {}
};

// The scene through a back-end of the game.
struct BackEndScene {
    BenchGame game;
    std::unique_ptr<GraphicsBackEnd> backEnd;
    // The background twice, as two pictures: a frame on the other one differs from the last everywhere.
    std::shared_ptr<Picture> background, otherBackground, sprite;
    int frames = 0;

    BackEndScene(const Scene& scene, BackEndKind kind, std::unique_ptr<System> system = nullptr)
        : game(std::move(system)) {
        game.context.GamePath = scene.folder;
        backEnd = CreateBackEnd(kind, game.context);
        backEnd->SetUpGraphics();
        background = backEnd->LoadPicture(scene.folder + "/background.bmp");
        otherBackground = backEnd->LoadPicture(scene.folder + "/background2.bmp");
        sprite = backEnd->LoadPicture(scene.folder + "/sprite.bmp");
    }
    // Hands the frame's blits to the back-end; the surface back-ends draw them when the frame ends.
    void Compose(const Scene& scene, const Picture* ground = nullptr) {
        backEnd->BeginFrame();
        backEnd->DrawFrameRect(ground ? *ground : *background, 0, 0, kScreenWidth, kScreenHeight, 0, 0);
        for (const auto& s : scene.sprites)
            backEnd->DrawFrameRect(*sprite, 0, 0, kSpriteSize, kSpriteSize, s.x, s.y);
    }
    // A frame that differs from the last one everywhere, composed and ended: the busiest case.
    void ComposeWholeNewFrame(const Scene& scene) {
        Compose(scene, ++frames % 2 ? otherBackground.get() : background.get());
        backEnd->EndFrame();
    }
};

// The same rectangles blitted with bare SDL calls: RLE colour-keyed surfaces of their own (the background
// too, which makes its copy run-length fast), one back buffer.
struct BareScene {
    SDL_Surface* target;
    SDL_Surface* background;
    SDL_Surface* sprite;

    explicit BareScene(const Scene& scene) {
        target = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_XRGB8888);
        background = Load(scene.folder + "/background.bmp");
        sprite = Load(scene.folder + "/sprite.bmp");
    }
    ~BareScene() {
        SDL_FreeSurface(sprite);
        SDL_FreeSurface(background);
        SDL_FreeSurface(target);
    }
    SDL_Surface* Load(const std::string& path) {
        SDL_Surface* raw = SDL_LoadBMP(path.c_str());
        SDL_Surface* surface = SDL_ConvertSurface(raw, target->format, 0);
        SDL_FreeSurface(raw);
        SDL_SetColorKey(surface, SDL_TRUE, SDL_MapRGB(surface->format, 200, 200, 200));
        SDL_SetSurfaceRLE(surface, 1);
        return surface;
    }
    void Compose(const Scene& scene) {
        SDL_BlitSurface(background, nullptr, target, nullptr);
        for (const auto& s : scene.sprites) {
            SDL_Rect to{s.x, s.y, kSpriteSize, kSpriteSize};
            SDL_BlitSurface(sprite, nullptr, target, &to);
        }
    }
};

// One copy of an 800 x 600 frame: the reference for what ending a frame may cost.
struct FrameCopy {
    std::vector<uint32_t> from = std::vector<uint32_t>(kScreenWidth * kScreenHeight, 0x123456);
    std::vector<uint32_t> to = std::vector<uint32_t>(from.size());
    void operator()() {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
};

// The DirectDraw back-end composing the busy frame (40 or 1000 sprites) on a background that changed, so
// every pixel is drawn again, against the bare SDL blits of the same rectangles in the same loop: the ratio
// is what the back-end adds over SDL (listing the blits, comparing the list with the last frame's, the
// headless end of the frame).
void BM_ComposeSpritesVsBareSdlBlits(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    BackEndScene drawn(scene, BackEndKind::DirectDraw);
    BareScene bare(scene);
    drawn.ComposeWholeNewFrame(scene);  // the first blit of each picture encodes its RLE
    bare.Compose(scene);
    Interleaved run;
    run.Run(
        state, [&] { drawn.ComposeWholeNewFrame(scene); }, [&] { bare.Compose(scene); });
    run.Report(state, "compose", "bare_sdl");
    AddGoalRow(
        "composing " + std::to_string(scene.sprites.size()) + " sprites, every pixel changed, DirectDraw",
        "ms", Median(run.measured), "the same blits with bare SDL", Median(run.reference),
        Goal::RatioAtMost(1.1));
}
BENCHMARK(BM_ComposeSpritesVsBareSdlBlits)
    ->Arg(40)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Ending a frame in which one sprite moved against one copy of the frame: the back-end draws where the
// sprite was and is, then presents it: headless (the frame stays in the back buffer), headless with the
// frame a shot saves made every time (copied where frames changed since the last copy), and a real window
// of SDL's dummy video driver (the areas the back-end redrew are copied to the window).
enum class EndFrameCase { Headless, HeadlessWithShotFrame, DummyWindow };

void BM_EndFrameVsOneFrameCopy(benchmark::State& state) {
    const auto which = static_cast<EndFrameCase>(state.range(0));
    Scene scene;
    std::unique_ptr<System> window;
    if (which == EndFrameCase::DummyWindow) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        window = std::make_unique<SdlSystem>(WindowOptions{true});
        if (!window->OpenMainWindow("bench")) {
            state.SkipWithError("no window on the dummy video driver");
            return;
        }
    }
    BackEndScene drawn(scene, BackEndKind::DirectDraw, std::move(window));
    FrameCopy copy;
    Interleaved run;
    int step = 0;
    for (auto _ : state) {
        drawn.Compose(scene);
        // One sprite moves, so no two frames in a row are the same.
        drawn.backEnd->DrawFrameRect(*drawn.sprite, 0, 0, kSpriteSize, kSpriteSize, step++ % 700, 250);
        const double ms = CpuMsOf([&] {
            drawn.backEnd->EndFrame();
            if (which == EndFrameCase::HeadlessWithShotFrame)
                benchmark::DoNotOptimize(drawn.game.system->LastFrame().pixels.data());
        });
        state.SetIterationTime(ms / 1e3);
        run.measured.push_back(ms);
        run.reference.push_back(CpuMsOf(copy));
    }
    run.Report(state, "end_frame", "frame_copy");
    const std::string label = which == EndFrameCase::Headless                ? "headless"
                              : which == EndFrameCase::HeadlessWithShotFrame ? "headless, shot frame made"
                                                                             : "dummy-driver window";
    state.SetLabel(label);
    AddGoalRow("end of a frame in which one sprite moved, " + label, "ms", Median(run.measured),
               "one copy of an 800 x 600 frame", Median(run.reference), Goal::RatioAtMost(1.2));
}
BENCHMARK(BM_EndFrameVsOneFrameCopy)
    ->Arg(static_cast<int>(EndFrameCase::Headless))
    ->Arg(static_cast<int>(EndFrameCase::HeadlessWithShotFrame))
    ->Arg(static_cast<int>(EndFrameCase::DummyWindow))
    ->Iterations(3000)  // the headless end of a frame is so cheap that a time target means a million frames
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Each back-end on the same busy frame, changed everywhere since the last, with the end of the frame.
void BM_BusyFrameByBackEnd(benchmark::State& state) {
    const auto kind = static_cast<BackEndKind>(state.range(0));
    Scene scene;
    BackEndScene drawn(scene, kind);
    drawn.ComposeWholeNewFrame(scene);
    FrameCopy copy;
    Interleaved run;
    run.Run(
        state, [&] { drawn.ComposeWholeNewFrame(scene); }, copy);
    run.Report(state, "frame", "frame_copy");
    state.SetLabel(std::string(BackEndName(kind)) + " with EndFrame");
}
BENCHMARK(BM_BusyFrameByBackEnd)
    ->Arg(static_cast<int>(BackEndKind::DirectDraw))
    ->Arg(static_cast<int>(BackEndKind::Gdi))
    ->Arg(static_cast<int>(BackEndKind::Direct3D))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The demo's screens, each ticked as a run ticks it.
constexpr const char* kDemoScreens[] = {"introscreen", "floor1hall1",  "patientroomdoor1", "emptyroom1",
                                        "elevator",    "floor2hall",   "floor2room1",      "floor2room2",
                                        "floor2room3", "germgame",     "toothgame",        "spacegame",
                                        "floor3lab",   "floor3machine"};

// The mean of the samples: what a tick costs on average, the ticks that redraw much and those that
// draw nothing alike.
double Mean(const std::vector<double>& samples) {
    double sum = 0;
    for (double s : samples) sum += s;
    return samples.empty() ? 0 : sum / static_cast<double>(samples.size());
}

// Whole 50 ms ticks of one demo screen (timers, logic, composing and ending the frame) with Direct3D,
// against the same ticks with DirectDraw in the same loop. The worst screen's ratio is the goal row;
// ticks of a few microseconds need many of them for a steady mean.
void BM_DemoScreenTickDirect3DVsDirectDraw(benchmark::State& state) {
    const std::string screen = kDemoScreens[state.range(0)];
    DemoOnBackEnd quads("direct3d"), blits("directdraw");
    quads.Show(screen);
    blits.Show(screen);
    Interleaved run;
    run.Run(
        state, [&] { quads.Wait(GameLogicLayer::kTickMs); }, [&] { blits.Wait(GameLogicLayer::kTickMs); });
    const double quadMs = Mean(run.measured), blitMs = Mean(run.reference);
    state.counters["direct3d_mean_ms"] = quadMs;
    state.counters["directdraw_mean_ms"] = blitMs;
    state.counters["vs_directdraw"] = blitMs > 0 ? quadMs / blitMs : 0;
    state.SetLabel(screen);
    // The machine's wormhole throws sparks on every tick, which DirectDraw does not draw: there the limit
    // is the lab's, what effects may cost; every other screen is held to DirectDraw's own cost.
    if (screen == "floor3machine") {
        AddGoalRow("mean whole tick on the puzzle machine with the wormhole's sparks, Direct3D", "ms", quadMs,
                   "DirectDraw, same ticks (draws no particles)", blitMs,
                   Goal::FigureAtMost(0.037 * GameLogicLayer::kTickMs));
        return;
    }
    static double worst = 0;
    if (blitMs > 0 && quadMs / blitMs > worst) {
        worst = quadMs / blitMs;
        AddGoalRow(
            "mean whole tick on the demo screen without effects where Direct3D costs most against "
            "DirectDraw",
            "ms", quadMs, "DirectDraw, same screen (" + screen + ")", blitMs, Goal::RatioAtMost(1.3));
    }
}
BENCHMARK(BM_DemoScreenTickDirect3DVsDirectDraw)
    ->DenseRange(0, static_cast<int64_t>(std::size(kDemoScreens)) - 1)
    ->Iterations(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Whole ticks of the lab while the bear's sparkles run (started again every second), Direct3D against
// DirectDraw, which draws no particles: the difference is what the particles cost.
void BM_LabWithEffectsTickDirect3DVsDirectDraw(benchmark::State& state) {
    DemoOnBackEnd quads("direct3d"), blits("directdraw");
    quads.Show("floor3lab");
    blits.Show("floor3lab");
    int tick = 0;
    auto sparkle = [&](DemoOnBackEnd& game) {
        if (tick % 20 == 0) game.context.TheLogicLayer->Route("toobj_bear_specialeffect_sparkles");
        game.Wait(GameLogicLayer::kTickMs);
    };
    Interleaved run;
    run.Run(
        state,
        [&] {
            ++tick;
            sparkle(quads);
        },
        [&] { sparkle(blits); });
    const double quadMs = Mean(run.measured), blitMs = Mean(run.reference);
    state.counters["direct3d_mean_ms"] = quadMs;
    state.counters["directdraw_mean_ms"] = blitMs;
    state.counters["vs_directdraw"] = blitMs > 0 ? quadMs / blitMs : 0;
    // The limit: 3.7 % of a tick, what the lab with its effects cost before Direct3D blitted its sprites.
    AddGoalRow("mean whole tick in the lab with the bear's sparkles, Direct3D", "ms", quadMs,
               "DirectDraw, same ticks (draws no particles)", blitMs,
               Goal::FigureAtMost(0.037 * GameLogicLayer::kTickMs));
}
BENCHMARK(BM_LabWithEffectsTickDirect3DVsDirectDraw)
    ->Iterations(400)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pellavan
