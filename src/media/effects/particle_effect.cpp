/*
 * Holds the machinery the particle effects share. This is the constructor that seeds each effect's
 * own generator from the clock, the EffectBase helpers the kinds call from Begin, Reset, Update
 * and Render, the factory by class name, and the list walker. BeginParticles sizes particles_ and
 * vertices_ to N + 1 and calls the kind's Reset on each. Updates move the particles, write
 * positions and packed colours into vertices_, and add to deadCount_. Elapsed is the clock reader
 * here, and each call consumes the time since the previous call.
 */
#include "media/effects/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "media/effects/effect_kinds.h"
#include "media/media_context.h"

namespace pellavan {

namespace {
// Clamps to 0..1 and rounds onto 0..255; for example, 0.5 gives lround(127.5) = 128.
uint32_t ChannelByte(float value) {
    return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

ParticleEffect::ParticleEffect(MediaContext& context) : context_(context), random_(context.ClockSeed()) {}

void ParticleEffect::ReLocate(float x, float y) {
    sngNewX_ = x;
    sngNewY_ = y;
}

void EffectBase::BeginParticles(bool updateEach) {
    // A zero or negative ParticleCounts still yields one particle.
    const size_t count = static_cast<size_t>(std::max<int>(N(), 0)) + 1;
    particles_.assign(count, Particle{});
    vertices_.assign(count, TransformedVertex{});
    angleDivisor_ = 0;
    deadCount_ = 0;
    radius_ = 1;
    for (size_t i = 0; i < count; ++i) {
        vertices_[i].rhw = 1.0f;
        // Each per-particle update advances lastTime_ before Reset overwrites that particle's
        // position and colour.
        if (updateEach) particles_[i].UpdateParticle(Elapsed(1.0f));
        Reset(static_cast<int>(i));
    }
    // Here lastTime_ is set once, so the first Update measures from the end of Begin.
    if (!updateEach) lastTime_ = context_.clock.NowMs();
}

float EffectBase::Elapsed(float unitMs) {
    const int64_t now = context_.clock.NowMs();
    // For example, 60 ms elapsed with unitMs 20 gives t = 3.
    const float t = static_cast<float>(now - lastTime_) / unitMs;
    lastTime_ = now;
    return t;
}

void EffectBase::StartOnRing(int i, float& x, float& y) {
    // BeginParticles zeroes the divisor, so the first Reset(0) makes it 10; particle 7 then sits
    // at angle 0.7 rad. The reach atan(i mod 3) is 0, about 0.785 or about 1.107 pixels.
    if (i == 0) angleDivisor_ += 10;
    const float reach = std::atan(static_cast<float>(i % 3));
    x = sngNewX_ + reach * std::cos(static_cast<float>(i) / angleDivisor_);
    y = sngNewY_ + reach * std::sin(static_cast<float>(i) / angleDivisor_);
}

void EffectBase::FireworksColour(int i, float decay) {
    const auto r = static_cast<float>(0.1 + 0.9 * random_.Next());
    const auto g = static_cast<float>(0.1 + 0.9 * random_.Next());
    const auto b = static_cast<float>(random_.Next());
    particles_[static_cast<size_t>(i)].ResetColor(r, g, b, 1.0f, decay);
}

void EffectBase::FlingFromRing(int i, float decay) {
    float x = 0, y = 0;
    StartOnRing(i, x, y);
    const auto angle = static_cast<float>(i);
    particles_[static_cast<size_t>(i)].ResetIt(x, y, std::cos(angle), std::sin(angle), 0, 0, 5);
    FireworksColour(i, decay);
}

void EffectBase::WriteColour(int i) {
    const Particle& p = particles_[static_cast<size_t>(i)];
    // The colour is packed as alpha, red, green, blue from the high byte to the low byte.
    vertices_[static_cast<size_t>(i)].diffuse = ChannelByte(p.sngA) << 24 | ChannelByte(p.sngR) << 16 |
                                                ChannelByte(p.sngG) << 8 | ChannelByte(p.sngB);
}

void EffectBase::WritePosition(int i, float x, float y) {
    vertices_[static_cast<size_t>(i)].x = x;
    vertices_[static_cast<size_t>(i)].y = y;
}

void EffectBase::DrawPoints(const char* texture) {
    // With no graphics back-end, or with N at or below 0, nothing is drawn.
    if (!context_.Graphics || N() <= 0) return;
    const auto picture = context_.Graphics->ParticleTexture(texture);
    const std::span<const TransformedVertex> points(vertices_.data(), static_cast<size_t>(N()));
    context_.Graphics->DrawPointSprites(picture.get(), points, PointSpriteStyle{});
}

void EffectBase::PlaceOnRing(int i) {
    // The angle i / N × 3.14 spreads particles over about half a turn, and the sign puts odd
    // particles on one side and even ones on the other. With N = 100: i = 6 gives radius + 10 on
    // the negative side, i = 15 gives + 10 positive, i = 8 gives + 5 negative, i = 9 gives + 5
    // positive, and i = 7 gives the plain radius, positive.
    const float a = static_cast<float>(i) / static_cast<float>(N()) * 3.14f;
    const float c = std::cos(a), s = std::sin(a);
    float reach = radius_;
    float sign = i % 2 == 1 ? 1.0f : -1.0f;
    if (i % 6 == 0) {
        reach = radius_ + 10.0f, sign = -1;
    } else if (i % 5 == 0) {
        reach = radius_ + 10.0f, sign = 1;
    } else if (i % 4 == 0) {
        reach = radius_ + 5.0f, sign = -1;
    } else if (i % 3 == 0) {
        reach = radius_ + 5.0f, sign = 1;
    }
    WritePosition(i, sngNewX_ + sign * reach * c, sngNewY_ + sign * reach * s);
}

// deadCount_ grows by one for each dead particle on every update and is zeroed only in
// BeginParticles, so render checks of deadCount_ > N trip after cumulative deaths. With resetDead,
// a dead particle is reset and written as alive in the same step.
bool EffectBase::MoveByPhysics(float t, bool resetDead) {
    bool alive = false;
    for (int i = 0; i <= N(); ++i) {
        Particle& p = particles_[static_cast<size_t>(i)];
        p.UpdateParticle(t);
        if (p.sngA <= 0) {
            if (!resetDead) {
                ++deadCount_;
                continue;
            }
            Reset(i);
        }
        alive = true;
        WritePosition(i, p.sngX, p.sngY);
        WriteColour(i);
    }
    return !alive;
}

// The match is exact and case-sensitive.
std::shared_ptr<ParticleEffect> MakeParticleEffect(MediaContext& context, const std::string& className) {
    if (className == "colFireworks") return std::make_shared<colFireworks>(context);
    if (className == "colFlowerFireworks") return std::make_shared<colFlowerFireworks>(context);
    if (className == "colRandomExplosion") return std::make_shared<colRandomExplosion>(context);
    if (className == "colTraveler") return std::make_shared<colTraveler>(context);
    if (className == "colGalaxy2") return std::make_shared<colGalaxy2>(context);
    if (className == "colWormhole") return std::make_shared<colWormhole>(context);
    return nullptr;
}

bool WalkEffects(std::vector<std::shared_ptr<ParticleEffect>>& effects) {
    // The result is true whenever the list was non-empty, even if every effect in it was dropped.
    if (effects.empty()) return false;
    for (auto it = effects.begin(); it != effects.end();) {
        // The local shared_ptr keeps the effect alive while its slot is erased.
        const std::shared_ptr<ParticleEffect> effect = *it;
        if (effect->Update()) {
            it = effects.erase(it);
        } else {
            effect->Render();
            ++it;
        }
    }
    return true;
}

std::string EffectNames(const std::vector<std::shared_ptr<ParticleEffect>>& effects) {
    std::string names;
    // For example, "colFireworks,colGalaxy2"; an empty list gives an empty string.
    for (const auto& effect : effects) names += (names.empty() ? "" : ",") + std::string(effect->ClassName());
    return names;
}

}  // namespace pellavan
