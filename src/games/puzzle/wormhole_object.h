#pragma once
#include <memory>

#include "engine/forwarding_object.h"

namespace pellavan {

class ParticleEffect;

// A wormhole: with Direct3D it is drawn as its swirling particle effect alone.
class WormholeObject : public ForwardingObject {
  public:
    using ForwardingObject::ForwardingObject;

    void TurnOn() override;
    void RefreshDirectX(int16_t offsetX, int16_t offsetY) override;
    ObjectReport Report() const override;
    const std::shared_ptr<ParticleEffect>& Effect() const { return effect_; }

  private:
    std::shared_ptr<ParticleEffect> effect_;
};

}  // namespace pellavan
