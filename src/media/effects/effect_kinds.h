#pragma once
#include <string>

#include "media/effects/particle_effect.h"

namespace pellavan {

// What the effect kinds share beyond the interface: the start of Begin, elapsed time, the ring's start
// point and colours, vertex writing and drawing.
class EffectBase : public ParticleEffect {
  public:
    using ParticleEffect::ParticleEffect;

  protected:
    // Sizes both arrays to N + 1 and resets every particle. `updateEach`: each new particle is updated
    // once with the time since the last update and the time is recorded; otherwise the time is recorded
    // after the loop.
    void BeginParticles(bool updateEach);
    // The time since the last update in time units of `unitMs`; the last time becomes now.
    float Elapsed(float unitMs);
    // The centre plus atan(i mod 3) along the angle i / divisor; particle 0 first widens the divisor.
    void StartOnRing(int i, float& x, float& y);
    // Reddish, yellowish or bluish: red and green 0.1 + 0.9u, blue u, opaque.
    void FireworksColour(int i, float decay);
    void WriteColour(int i);
    void WritePosition(int i, float x, float y);
    // Draws the first N vertices with the named particle texture.
    void DrawPoints(const char* texture);
    // The ring placement of the fireworks at the current radius.
    void PlaceOnRing(int i);
    // Moves every particle by `t` and puts each live one's vertex where it is, with its colour; a dead one
    // is counted, or reset at once with `resetDead`. True when no particle is alive.
    bool MoveByPhysics(float t, bool resetDead = false);
    // Moves every particle by `t`, counts the dead ones and gives each live one its colour and the place
    // `place(i, particle)` writes. True when no particle is alive.
    template <class Place>
    bool UpdateLive(float t, Place place) {
        bool alive = false;
        for (int i = 0; i <= N(); ++i) {
            Particle& p = particles_[static_cast<size_t>(i)];
            p.UpdateParticle(t);
            if (p.sngA <= 0) {
                ++deadCount_;
                continue;
            }
            alive = true;
            WriteColour(i);
            place(i, p);
        }
        return !alive;
    }
    // Particle i flung from its start point along the angle i, size 5, in a fireworks colour.
    void FlingFromRing(int i, float decay);
    int N() const { return ParticleCounts; }
};

class colFireworks : public EffectBase {
  public:
    using EffectBase::EffectBase;
    void Begin() override;
    void Reset(int i) override;
    bool Update() override;
    void Render() override;
    const char* ClassName() const override { return "colFireworks"; }

  protected:
    virtual float Decay() const { return 0.001f; }
    virtual const char* Texture() const;
};

class colFlowerFireworks : public colFireworks {
  public:
    using colFireworks::colFireworks;
    const char* ClassName() const override { return "colFlowerFireworks"; }

  protected:
    float Decay() const override { return 0.03f; }
    const char* Texture() const override { return "glowParticle.bmp"; }
};

class colRandomExplosion : public EffectBase {
  public:
    using EffectBase::EffectBase;
    void Begin() override;
    void Reset(int i) override;
    bool Update() override;
    void Render() override;
    const char* ClassName() const override { return "colRandomExplosion"; }

  private:
    long long textureChoice_ = 0;
};

class colTraveler : public EffectBase {
  public:
    using EffectBase::EffectBase;
    void Begin() override;
    void Reset(int i) override;
    bool Update() override;
    void Render() override;
    const char* ClassName() const override { return "colTraveler"; }
};

class colGalaxy2 : public EffectBase {
  public:
    using EffectBase::EffectBase;
    void Begin() override;
    void Reset(int i) override;
    bool Update() override;
    void Render() override;
    const char* ClassName() const override { return "colGalaxy2"; }
};

class colWormhole : public EffectBase {
  public:
    using EffectBase::EffectBase;
    void Begin() override;
    void Reset(int i) override;
    bool Update() override;
    void Render() override;
    const char* ClassName() const override { return "colWormhole"; }

  private:
    float spiralFactor_ = 10;
};

}  // namespace pellavan
