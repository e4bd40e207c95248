#pragma once
#include "engine/forwarding_object.h"

namespace pellavan {

// A menu. Behaves as the generic object until its own members are added.
class MenuObject : public ForwardingObject {
  public:
    using ForwardingObject::ForwardingObject;
};

}  // namespace pellavan
