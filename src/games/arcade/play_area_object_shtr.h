#pragma once
#include "engine/forwarding_object.h"

namespace pellavan {

// The shooter play area. Behaves as the generic object until its own members are added.
class PlayAreaObject_Shtr : public ForwardingObject {
  public:
    using ForwardingObject::ForwardingObject;
};

}  // namespace pellavan
