#pragma once
#include "engine/forwarding_object.h"

namespace pellavan {

// A tool the player can win and hold. Behaves as the generic object until its own members are added.
class ToolObject : public ForwardingObject {
  public:
    using ForwardingObject::ForwardingObject;
};

}  // namespace pellavan
