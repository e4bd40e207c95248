#pragma once
#include "engine/forwarding_object.h"

namespace pellavan {

// The object of a sub-game screen that reports its end to the story. Behaves as the generic object until its
// own members are added.
class SubgameObject : public ForwardingObject {
  public:
    using ForwardingObject::ForwardingObject;
};

}  // namespace pellavan
