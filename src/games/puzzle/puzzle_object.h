#pragma once
#include "engine/forwarding_object.h"

namespace pellavan {

// The pipe puzzle board. Behaves as the generic object until its own members are added.
class PuzzleObject : public ForwardingObject {
  public:
    using ForwardingObject::ForwardingObject;
};

}  // namespace pellavan
