#include <SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "media/effects/particle_effect.h"
#include "media/graphics/device/direct3d_back_end.h"
#include "media/graphics/frame_geometry.h"
#include "platform/clock.h"
#include "platform/headless_system.h"
#include "shell/game_context.h"
#include "shell/game_services.h"

namespace pellavan {
namespace {

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The five effects a busy moment can show at once, 100 particles each (505 with the extra particle each
// keeps), and the texture each draws with.
const std::pair<const char*, const char*> kEffects[] = {
    {"colFireworks", "particle.bmp"},
    {"colFlowerFireworks", "glowParticle.bmp"},
    {"colRandomExplosion", "musicparticle.bmp"},
    {"colTraveler", "particle.bmp"},
    {"colGalaxy2", "particle.bmp"},
};

struct EffectsGame {
    std::ostringstream output;
    HeadlessSystem system{output};
    VirtualClock clock;
    GameServices services{system, clock, 1, PELLAVAN_GAME_DIR};
    GameContext& context = services.context;
    GraphicsBackEnd* backEnd = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<std::shared_ptr<ParticleEffect>> effects;

    EffectsGame() {
        context.Graphics = std::make_unique<Direct3DBackEnd>(context);
        backEnd = context.Graphics.get();
        backEnd->SetUpGraphics();
        context.UseDirect3D = true;
        // The renderer the back-end draws with, to flush it as its frame end would.
        const auto texture = backEnd->ParticleTexture("particle.bmp");
        renderer = static_cast<const TexturePicture*>(texture.get())->Device()->Renderer();
        float x = 150;
        for (const auto& [kind, texture] : kEffects) {
            auto effect = MakeParticleEffect(context, kind);
            effect->ParticleCounts = 100;
            effect->ReLocate(x, 300);
            effect->Begin();
            effect->Update();  // places the points, which the reference then draws where they are
            effects.push_back(effect);
            x += 125;
        }
    }
};

// The same points drawn with bare SDL: one textured square per point, additive, one geometry call per
// effect, from vertex arrays made once.
struct BareEffects {
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<SDL_Texture*> textures;
    std::vector<std::vector<SDL_Vertex>> vertices;
    std::vector<std::vector<int>> indices;

    explicit BareEffects(const EffectsGame& game) {
        target = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 0, SDL_PIXELFORMAT_XRGB8888);
        renderer = SDL_CreateSoftwareRenderer(target);
        size_t e = 0;
        for (const auto& [kind, texture] : kEffects) {
            const std::string path =
                std::string(PELLAVAN_GAME_DIR) + "/Info/GlobalReferences/Images/Particles/" + texture;
            SDL_Surface* surface = SDL_LoadBMP(path.c_str());
            SDL_SetColorKey(surface, SDL_TRUE, SDL_MapRGB(surface->format, 0, 0, 0));
            SDL_Texture* made = SDL_CreateTextureFromSurface(renderer, surface);
            SDL_FreeSurface(surface);
            SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
            SDL_SetTextureBlendMode(made, SDL_BLENDMODE_ADD);
            textures.push_back(made);
            std::vector<SDL_Vertex> quad;
            std::vector<int> order;
            const auto& points = game.effects[e++]->Vertices();
            for (size_t i = 0; i + 1 < points.size(); ++i) {
                const auto& p = points[i];
                const SDL_Color c{200, 180, 90, 255};
                const int first = static_cast<int>(quad.size());
                quad.push_back({{p.x - 5, p.y - 5}, c, {0, 0}});
                quad.push_back({{p.x + 5, p.y - 5}, c, {1, 0}});
                quad.push_back({{p.x - 5, p.y + 5}, c, {0, 1}});
                quad.push_back({{p.x + 5, p.y + 5}, c, {1, 1}});
                for (int corner : {0, 1, 2, 2, 1, 3}) order.push_back(first + corner);
            }
            vertices.push_back(std::move(quad));
            indices.push_back(std::move(order));
        }
    }
    ~BareEffects() {
        for (SDL_Texture* texture : textures) SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
    void Draw() {
        for (size_t e = 0; e < vertices.size(); ++e)
            SDL_RenderGeometry(renderer, textures[e], vertices[e].data(),
                               static_cast<int>(vertices[e].size()), indices[e].data(),
                               static_cast<int>(indices[e].size()));
    }
};

// One frame's effect work with five running effects: each effect updated and drawn twice, as a frame
// walks the effect list twice, then the renderer flushed. The reference, timed in the same iterations:
// bare SDL drawing the same points twice from ready vertex arrays and flushing. CPU time of this thread.
void BM_FiveEffectsFrameDirect3DVsBareSdlGeometry(benchmark::State& state) {
    EffectsGame game;
    BareEffects bare(game);
    double engineMs = 0, bareMs = 0;
    for (auto _ : state) {
        double start = ThreadCpuMs();
        game.backEnd->BeginFrame();
        for (int pass = 0; pass < 2; ++pass) {
            for (const auto& effect : game.effects) {
                effect->Update();
                effect->Render();
            }
        }
        SDL_RenderFlush(game.renderer);
        engineMs += ThreadCpuMs() - start;

        start = ThreadCpuMs();
        bare.Draw();
        bare.Draw();
        SDL_RenderFlush(bare.renderer);
        bareMs += ThreadCpuMs() - start;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engineMs / n;
    state.counters["bare_sdl_ms"] = bareMs / n;
    state.counters["vs_bare_sdl"] = engineMs / bareMs;
    state.counters["of_50ms_tick"] = engineMs / n / 50.0;
}
BENCHMARK(BM_FiveEffectsFrameDirect3DVsBareSdlGeometry)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pellavan
