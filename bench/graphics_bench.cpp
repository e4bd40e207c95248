#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <vector>

#include "media/graphics/device/graphics_devices.h"
#include "media/graphics/frame_geometry.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/headless_system.h"
#include "platform/random.h"
#include "platform/timer_service.h"
#include "shell/game_context.h"
#include "shell/game_services.h"

namespace pellavan {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kSprites = 40;
constexpr int kSpriteSize = 100;

// A busy screen: an 800 x 600 background and 40 colour-keyed 100 x 100 sprites, a few of them across the
// screen's edges, as the drawing of one tick hands them to the back-end.
struct Scene {
    struct Sprite {
        int x, y;
    };
    std::string folder;
    std::vector<Sprite> sprites;

    Scene() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pellavan-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        WriteBitmap(folder + "/background.bmp", kScreenWidth, kScreenHeight, [](int x, int y) {
            return static_cast<uint32_t>(((x * 255 / 800) << 16) | ((y * 255 / 600) << 8) | 0x40);
        });
        // A disc on the transparent grey, so about a fifth of each sprite is left out.
        WriteBitmap(folder + "/sprite.bmp", kSpriteSize, kSpriteSize, [](int x, int y) {
            const int dx = x - 50, dy = y - 50;
            return dx * dx + dy * dy < 48 * 48 ? 0xE04020u + static_cast<uint32_t>(x) : kDesignerTransparent;
        });
        for (int i = 0; i < kSprites; ++i) sprites.push_back({(i * 137) % 860 - 30, (i * 89) % 640 - 20});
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

struct BenchGame {
    std::ostringstream output;
    HeadlessSystem system{output};
    VirtualClock clock;
    GameServices services{system, clock, 1, ""};
    GameContext& context = services.context;
};

// The scene through a back-end of the game.
struct BackEndScene {
    BenchGame game;
    std::unique_ptr<GraphicsBackEnd> backEnd;
    std::shared_ptr<Picture> background, sprite;

    BackEndScene(const Scene& scene, BackEndKind kind) {
        game.context.GamePath = scene.folder;
        backEnd = CreateBackEnd(kind, game.context);
        backEnd->SetUpGraphics();
        background = backEnd->LoadPicture(scene.folder + "/background.bmp");
        sprite = backEnd->LoadPicture(scene.folder + "/sprite.bmp");
    }
    void Compose(const Scene& scene) {
        backEnd->BeginFrame();
        backEnd->DrawFrameRect(*background, 0, 0, kScreenWidth, kScreenHeight, 0, 0);
        for (const auto& s : scene.sprites)
            backEnd->DrawFrameRect(*sprite, 0, 0, kSpriteSize, kSpriteSize, s.x, s.y);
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

template <class Work>
double MillisecondsPer(int repetitions, Work work) {
    const auto start = SteadyClock::now();
    for (int i = 0; i < repetitions; ++i) work();
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count() / repetitions;
}

// The DirectDraw back-end composing the busy frame, against the bare SDL blits of the same rectangles and
// against one memcpy of the frame: the ratios show what the back-end adds over SDL and where a frame stands.
void BM_DirectDrawBusyFrame(benchmark::State& state) {
    Scene scene;
    BackEndScene drawn(scene, BackEndKind::DirectDraw);
    BareScene bare(scene);
    std::vector<uint32_t> from(kScreenWidth * kScreenHeight, 0x123456), to(from.size());

    drawn.Compose(scene);  // the first blit of each picture encodes its RLE
    bare.Compose(scene);
    double total = 0;
    for (auto _ : state) {
        const auto start = SteadyClock::now();
        drawn.Compose(scene);
        total += std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
    }
    const double backEndMs = total / static_cast<double>(state.iterations());
    const double bareMs = MillisecondsPer(200, [&] { bare.Compose(scene); });
    const double memcpyMs = MillisecondsPer(2000, [&] {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    });
    state.counters["backend_ms"] = backEndMs;
    state.counters["bare_sdl_ms"] = bareMs;
    state.counters["memcpy_ms"] = memcpyMs;
    state.counters["vs_bare_sdl"] = backEndMs / bareMs;
    state.counters["vs_memcpy"] = backEndMs / memcpyMs;
}
BENCHMARK(BM_DirectDrawBusyFrame)->Unit(benchmark::kMillisecond);

// The other back-ends on the same frame, and what a frame costs to hand to the window.
void BM_BusyFrameByBackEnd(benchmark::State& state) {
    const auto kind = static_cast<BackEndKind>(state.range(0));
    Scene scene;
    BackEndScene drawn(scene, kind);
    drawn.Compose(scene);
    for (auto _ : state) {
        drawn.Compose(scene);
        drawn.backEnd->EndFrame();
    }
    state.SetLabel(std::string(BackEndName(kind)) + " with EndFrame");
}
BENCHMARK(BM_BusyFrameByBackEnd)
    ->Arg(static_cast<int>(BackEndKind::DirectDraw))
    ->Arg(static_cast<int>(BackEndKind::Gdi))
    ->Arg(static_cast<int>(BackEndKind::Direct3D))
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pellavan
