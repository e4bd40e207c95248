#include "media/effects/particle_effect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/generic_game_object.h"
#include "platform/random.h"
#include "support/test_game.h"
#include "text/string_functions.h"

namespace pellavan {
namespace {

// Keeps what the effects ask the drawing interface for: the texture and number of points of each draw.
class RecordingBackEnd final : public GraphicsBackEnd {
  public:
    struct Draw {
        std::string texture;
        size_t points;
    };
    BackEndKind Kind() const override { return BackEndKind::Direct3D; }
    bool SetUpGraphics() override { return true; }
    uint32_t TransparentColour() const override { return 0; }
    int32_t ApplyRenderStates() override { return 0; }
    std::shared_ptr<Picture> LoadPicture(const std::string&, const std::shared_ptr<Picture>&) override {
        return nullptr;
    }
    std::shared_ptr<Picture> LoadParticleTexture(const std::string&) override { return nullptr; }
    std::shared_ptr<Picture> ParticleTexture(const std::string& name) const override {
        asked_ = name;
        return nullptr;
    }
    bool BeginFrame() override { return true; }
    void DrawFrameRect(const Picture&, int, int, int, int, int, int) override {}
    void DrawPointSprites(const Picture*, std::span<const TransformedVertex> points,
                          const PointSpriteStyle&) override {
        draws.push_back({asked_, points.size()});
    }
    void DrawColouredPrimitives(PrimitiveKind, std::span<const TransformedVertex>) override {}
    void EndFrame() override {}
    void ReleaseGraphics() override {}
    void CopyFrame(Frame& frame) override { frame = Frame(kScreenWidth, kScreenHeight); }

    std::vector<Draw> draws;

  private:
    mutable std::string asked_;
};

struct EffectGame : testing::TestGame {
    RecordingBackEnd* graphics = nullptr;
    EffectGame() {
        auto backEnd = std::make_unique<RecordingBackEnd>();
        graphics = backEnd.get();
        context.Graphics = std::move(backEnd);
        context.UseDirect3D = true;
    }
    std::shared_ptr<ParticleEffect> Start(const char* kind, float x, float y) {
        auto effect = MakeParticleEffect(context, kind);
        effect->ParticleCounts = 100;
        effect->ReLocate(x, y);
        effect->Begin();
        return effect;
    }
};

// The fireworks' ring widens 4 pixels with every update while the particles fade, for about 20 seconds of
// 20 ms updates; N + 1 particles are kept and N drawn.
TEST(ParticleEffects, FireworksRingGrowsUntilEveryParticleHasFaded) {
    EffectGame game;
    auto effect = game.Start("colFireworks", 400, 300);
    ASSERT_EQ(effect->Particles().size(), 101u);
    int updates = 0;
    bool finished = false;
    while (!finished && updates < 2000) {
        game.Wait(20);
        finished = effect->Update();
        ++updates;
        if (updates == 1) {
            effect->Render();
            // Particle 7 (odd, no multiple of 3 to 6) sits on the ring at the radius: 1 + 4 after one update.
            const TransformedVertex& v = effect->Vertices()[7];
            EXPECT_NEAR(std::hypot(v.x - 400, v.y - 300), 5.0, 1e-3);
        }
    }
    EXPECT_TRUE(finished);
    EXPECT_NEAR(updates, 1000, 1);  // opacity 1 at 0.001 per 20 ms
    EXPECT_EQ(effect->Radius(), 1 + 4 * updates);
    ASSERT_EQ(game.graphics->draws.size(), 1u);
    EXPECT_EQ(game.graphics->draws[0].points, 100u);
    EXPECT_EQ(game.graphics->draws[0].texture, "particle.bmp");
}

// What each kind does differently: where its points go, what it draws with and whether it ends.
TEST(ParticleEffects, EachKindPlacesDrawsAndEndsItsOwnWay) {
    struct Case {
        const char* kind;
        float x, y;
        int stepMs;         // one update's time
        int finishesAfter;  // updates until finished, 0 for never (checked up to 3000)
        const char* texture;
    };
    const Case cases[] = {
        {"colFlowerFireworks", 400, 300, 20, 34, "glowParticle.bmp"},    // 0.03 per 20 ms
        {"colRandomExplosion", 400, 300, 20, 250, "musicparticle.bmp"},  // the fixed seed picks it
        {"colTraveler", 700, 100, 20, 1250, "particle.bmp"},
        {"colGalaxy2", 400, 300, 100, 20, "particle.bmp"},  // 0.05 per 100 ms
        {"colWormhole", 400, 300, 100, 0, "particle.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EffectGame game;
        auto effect = game.Start(c.kind, c.x, c.y);
        ASSERT_TRUE(effect);
        EXPECT_EQ(effect->ClassName(), std::string(c.kind));
        int updates = 0;
        bool finished = false;
        while (!finished && updates < 3000) {
            game.Wait(c.stepMs);
            finished = effect->Update();
            ++updates;
            if (updates == 1) effect->Render();
        }
        if (c.finishesAfter == 0) {
            EXPECT_FALSE(finished);
        } else {
            EXPECT_NEAR(updates, c.finishesAfter, 1);
        }
        ASSERT_FALSE(game.graphics->draws.empty());
        EXPECT_EQ(game.graphics->draws[0].texture, c.texture);
        EXPECT_EQ(game.graphics->draws[0].points, 100u);
    }
}

// Fireworks draw their colours from a fixed seed: started at any time, they show the same ones.
TEST(ParticleEffects, FireworksShowTheSameColoursWheneverTheyStart) {
    EffectGame game;
    auto first = game.Start("colFireworks", 400, 300);
    game.Wait(1234);
    auto second = game.Start("colFireworks", 400, 300);
    for (size_t i : {0u, 1u, 50u, 100u}) {
        EXPECT_EQ(first->Particles()[i].sngR, second->Particles()[i].sngR) << i;
        EXPECT_EQ(first->Particles()[i].sngB, second->Particles()[i].sngB) << i;
    }
}

// A wormhole's particles are orange and fade by 0.02 per 100 ms, to start again.
TEST(ParticleEffects, AWormholeIsOrange) {
    EffectGame game;
    auto effect = game.Start("colWormhole", 400, 300);
    game.Wait(100);
    effect->Update();
    EXPECT_EQ(effect->Vertices()[1].diffuse, 0xFAFF994Du);
}

// Wherever a traveller is placed, its swarm enters at the left edge of the screen and moves right from there.
TEST(ParticleEffects, ATravellerStartsAtTheLeftEdge) {
    EffectGame game;
    auto effect = game.Start("colTraveler", 700, 100);
    game.Wait(20);
    effect->Update();
    for (int i : {0, 50, 99}) EXPECT_LT(effect->Vertices()[static_cast<size_t>(i)].x, 7.0f) << i;
    for (int update = 2; update <= 10; ++update) {
        game.Wait(20);
        effect->Update();
    }
    EXPECT_NEAR(effect->Vertices()[0].x, 60.0f, 1e-3);  // 1 + 5 pixels to the right with every update
}

// The special-effect message starts effects at the object with Direct3D only, and the drawing drops each
// effect when it has finished. The first word of the table the name contains picks the kind and how many:
// one at the centre, or three or five around the object.
TEST(ParticleEffects, TheMessageStartsEffectsAroundTheObjectWithDirect3DOnly) {
    struct Case {
        const char* message;
        bool direct3D;
        const char* kind;
        std::vector<std::pair<float, float>> centres;
    };
    const std::vector<std::pair<float, float>> five = {
        {150, 140}, {50, 60}, {250, 60}, {-50, 220}, {250, 220}};
    const std::vector<std::pair<float, float>> three(five.begin(), five.begin() + 3);
    const Case cases[] = {
        {"specialeffect_fireworks", true, "colFireworks", {{150, 140}}},
        {"specialeffect_randomexplosion3", true, "colRandomExplosion", three},
        {"specialeffect_randomexplosion5", true, "colRandomExplosion", five},
        {"specialeffect_randomexplosion", true, "colRandomExplosion", {{150, 140}}},
        {"specialeffect_flowerfireworks3", true, "colFlowerFireworks", three},
        {"specialeffect_FlowerFireworks5", true, "colFlowerFireworks", five},
        {"specialeffect_flowerfireworks", true, "colFlowerFireworks", {{150, 140}}},
        {"specialeffect_sparkles", true, "colGalaxy2", {{150, 140}}},
        {"specialeffect_traveler", true, "colTraveler", {{0, 300}}},
        {"specialeffect_nothinglikeit", true, "", {}},
        {"specialeffect_fireworks", false, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EffectGame game;
        game.context.UseDirect3D = c.direct3D;
        // Without the quad back-end the run draws with the one start-up chose, which has no particles.
        if (!c.direct3D) game.context.Graphics.reset();
        auto object = std::make_shared<GenericGameObject>(game.context);
        object->xval(100);
        object->yval(100);
        object->WidthValue(100);
        object->heightVal(80);
        std::string message = c.message;
        bool isValid = false;
        object->HandleMessage(message, nullptr, false, isValid);
        ASSERT_EQ(object->Effects().size(), c.centres.size());
        for (size_t i = 0; i < c.centres.size(); ++i) {
            EXPECT_STREQ(object->Effects()[i]->ClassName(), c.kind);
            EXPECT_EQ(object->Effects()[i]->CentreX(), c.centres[i].first);
            EXPECT_EQ(object->Effects()[i]->CentreY(), c.centres[i].second);
        }
    }
}

// Each frame walks the effect list twice, drawing every running effect both times; a finished effect is
// dropped, and the dump lists the effects while they run.
TEST(ParticleEffects, FramesDrawEffectsTwiceAndDropFinishedOnes) {
    EffectGame game;
    auto object = std::make_shared<GenericGameObject>(game.context);
    object->SetVisible(true);
    std::string message = "specialeffect_sparkles";
    bool isValid = false;
    object->HandleMessage(message, nullptr, false, isValid);
    message = "specialeffect_fireworks";
    object->HandleMessage(message, nullptr, false, isValid);
    EXPECT_EQ(object->Report().extras, " effects=colGalaxy2,colFireworks");
    game.Wait(50);
    object->RefreshDirectX(0, 0);
    EXPECT_EQ(game.graphics->draws.size(), 4u);
    game.Wait(3000);  // the sparkles have faded; the fireworks run for 20 s
    object->RefreshDirectX(0, 0);
    EXPECT_EQ(game.graphics->draws.size(), 6u);
    EXPECT_EQ(object->Report().extras, " effects=colFireworks");
}

// "randomeffect" picks one of the nine rows from the seed: always something, and not always the same.
TEST(ParticleEffects, ARandomEffectIsOneOfTheNineRows) {
    std::set<std::string> classes;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        EffectGame game;
        game.context.SeedOverride = seed;
        auto object = std::make_shared<GenericGameObject>(game.context);
        std::string message = "specialeffect_randomeffect";
        bool isValid = false;
        object->HandleMessage(message, nullptr, false, isValid);
        const size_t count = object->Effects().size();
        EXPECT_TRUE(count == 1 || count == 3 || count == 5) << seed;
        if (count > 0) classes.insert(object->Effects()[0]->ClassName());
    }
    EXPECT_GE(classes.size(), 3u);
}

// Each vertex's colour is its particle's opacity, red, green and blue as bytes, each rounded to the nearest
// of 0..255.
TEST(ParticleEffects, VertexColoursAreTheParticlesChannelsRoundedToBytes) {
    EffectGame game;
    auto effect = game.Start("colFireworks", 400, 300);
    game.Wait(20);
    effect->Update();
    int roundedUp = 0;
    for (size_t i = 0; i < effect->Particles().size(); ++i) {
        const Particle& p = effect->Particles()[i];
        const uint32_t diffuse = effect->Vertices()[i].diffuse;
        const std::pair<float, int> channels[] = {{p.sngA, 24}, {p.sngR, 16}, {p.sngG, 8}, {p.sngB, 0}};
        for (const auto& [value, shift] : channels) {
            const float scaled = value * 255.0f;
            const auto byte = static_cast<float>(diffuse >> shift & 0xFF);
            EXPECT_LE(std::abs(byte - scaled), 0.5f) << i << " " << shift;
            roundedUp += byte > scaled ? 1 : 0;
        }
    }
    EXPECT_GT(roundedUp, 0);
}

// "randomeffect" takes the number 9u rounded (halves to even) for a random u of the run's seed, 0 counting
// as 1, and starts the row of that number: each of the nine rows for some seed.
TEST(ParticleEffects, ARandomEffectStartsTheRowOfItsNumber) {
    struct Row {
        const char* kind;
        size_t count;
    };
    const Row rows[] = {{"colGalaxy2", 1},         {"colGalaxy2", 1},         {"colTraveler", 1},
                        {"colFlowerFireworks", 1}, {"colFlowerFireworks", 3}, {"colFlowerFireworks", 5},
                        {"colFireworks", 1},       {"colRandomExplosion", 1}, {"colRandomExplosion", 3},
                        {"colRandomExplosion", 5}};
    std::set<long long> seen;
    for (uint64_t seed = 1; seed <= 300 && seen.size() < std::size(rows); ++seed) {
        const long long number = NearestEven(Random(seed).Next() * 9);
        seen.insert(number);
        SCOPED_TRACE(std::to_string(seed) + ": " + std::to_string(number));
        EffectGame game;
        game.context.SeedOverride = seed;
        auto object = std::make_shared<GenericGameObject>(game.context);
        std::string message = "specialeffect_randomeffect";
        bool isValid = false;
        object->HandleMessage(message, nullptr, false, isValid);
        const Row& row = rows[number];
        ASSERT_EQ(object->Effects().size(), row.count);
        EXPECT_STREQ(object->Effects()[0]->ClassName(), row.kind);
    }
    EXPECT_EQ(seen.size(), std::size(rows));
}

}  // namespace
}  // namespace pellavan
