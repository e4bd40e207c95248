#pragma once
#include "engine/forwarding_object.h"

namespace pellavan {

// The play area where bad cells blink among good ones. Behaves as the generic object until its own members
// are added.
class PlayAreaObject_Bkr : public ForwardingObject {
  public:
    using ForwardingObject::ForwardingObject;
};

}  // namespace pellavan
