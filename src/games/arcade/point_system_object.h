#pragma once
#include "engine/forwarding_object.h"

namespace pellavan {

// The point totals of a play area. Behaves as the generic object until its own members are added.
class PointSystemObject : public ForwardingObject {
  public:
    using ForwardingObject::ForwardingObject;
};

}  // namespace pellavan
