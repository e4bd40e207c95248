#pragma once
#include "engine/forwarding_object.h"

namespace pellavan {

// A pie menu: setting its y position also fans its children out on a circle of radius 75 around it.
class PieMenuObject : public ForwardingObject {
  public:
    using ForwardingObject::ForwardingObject;

    void yval(int16_t y) override;
};

}  // namespace pellavan
