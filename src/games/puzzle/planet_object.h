#pragma once
#include "engine/forwarding_object.h"

namespace pellavan {

// A planet of the puzzle screens. Nothing beyond the generic object.
class PlanetObject : public ForwardingObject {
  public:
    using ForwardingObject::ForwardingObject;
};

}  // namespace pellavan
