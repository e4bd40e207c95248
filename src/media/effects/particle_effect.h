#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "media/graphics/graphics_backend.h"
#include "platform/random.h"

namespace pellavan {

class MediaContext;

// One point of a particle effect: position, size, speed and acceleration in pixels per time unit, colour
// and opacity in 0..1, and the opacity it loses per time unit.
struct Particle {
    float sngX = 0, sngY = 0, sngSize = 0;
    float sngXSpeed = 0, sngYSpeed = 0, sngXAccel = 0, sngYAccel = 0;
    float sngR = 0, sngG = 0, sngB = 0, sngA = 0, sngAlphaDecay = 0;

    void ResetIt(float x, float y, float xSpeed, float ySpeed, float xAccel, float yAccel, float size);
    void ResetColor(float r, float g, float b, float a, float decay);
    // Moves by the speed from before this step, then speeds up and fades.
    void UpdateParticle(float t);
};

// A small particle system drawn as additive point sprites on top of the object that started it. Every
// kind keeps N + 1 particles and as many vertices, made once in Begin; updates rewrite them in place.
class ParticleEffect {
  public:
    explicit ParticleEffect(MediaContext& context);
    virtual ~ParticleEffect() = default;

    int16_t ParticleCounts = 100;  // N, set before Begin
    int16_t texVal = 0;            // colFireworks' texture choice

    // The effect's centre; may move between updates.
    void ReLocate(float x, float y);
    virtual void Begin() = 0;
    virtual void Reset(int i) = 0;
    // True when the effect has finished and can be dropped.
    virtual bool Update() = 0;
    virtual void Render() = 0;
    // The class name, as the dump shows it ("colFireworks").
    virtual const char* ClassName() const = 0;

    const std::vector<Particle>& Particles() const { return particles_; }
    const std::vector<TransformedVertex>& Vertices() const { return vertices_; }
    int DeadCount() const { return deadCount_; }
    int Radius() const { return radius_; }
    float CentreX() const { return sngNewX_; }
    float CentreY() const { return sngNewY_; }

  protected:
    MediaContext& context_;
    std::vector<Particle> particles_;
    std::vector<TransformedVertex> vertices_;
    float sngNewX_ = 0, sngNewY_ = 0;
    float angleDivisor_ = 0;
    int deadCount_ = 0;
    int64_t lastTime_ = 0;
    int16_t radius_ = 1;
    // Each effect draws from a generator of its own, so sparkles never change what a game draws next and a
    // seeded game replays the same in every back-end.
    Random random_;
};

// A new effect of that class ("colFireworks", "colFlowerFireworks", "colRandomExplosion", "colTraveler",
// "colGalaxy2", "colWormhole"); nothing for any other name.
std::shared_ptr<ParticleEffect> MakeParticleEffect(MediaContext& context, const std::string& className);

// One walk of an effect list: each effect updates, a finished one is dropped, the others render. False
// when the walk met no effect.
bool WalkEffects(std::vector<std::shared_ptr<ParticleEffect>>& effects);

// The class names of the effects in list order, comma-separated.
std::string EffectNames(const std::vector<std::shared_ptr<ParticleEffect>>& effects);

}  // namespace pellavan
