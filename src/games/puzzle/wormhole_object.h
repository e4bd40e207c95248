#pragma once
#include "engine/forwarding_object.h"

namespace pellavan {

// A wormhole of the puzzle screens. Behaves as the generic object until its own members are added.
class WormholeObject : public ForwardingObject {
  public:
    using ForwardingObject::ForwardingObject;
};

}  // namespace pellavan
