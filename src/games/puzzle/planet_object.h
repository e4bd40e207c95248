#pragma once
#include "engine/forwarding_object.h"

namespace pellavan {

// A planet of the puzzle screens. Behaves as the generic object until its own members are added.
class PlanetObject : public ForwardingObject {
  public:
    using ForwardingObject::ForwardingObject;
};

}  // namespace pellavan
