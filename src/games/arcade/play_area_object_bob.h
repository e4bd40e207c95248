#pragma once
#include "engine/forwarding_object.h"

namespace pellavan {

// The brick-breaking play area. Behaves as the generic object until its own members are added.
class PlayAreaObject_Bob : public ForwardingObject {
  public:
    using ForwardingObject::ForwardingObject;
};

}  // namespace pellavan
