#pragma once
#include "engine/forwarding_object.h"

namespace pellavan {

// A star of the puzzle screens. Behaves as the generic object until its own members are added.
class StarObject : public ForwardingObject {
  public:
    using ForwardingObject::ForwardingObject;
};

}  // namespace pellavan
