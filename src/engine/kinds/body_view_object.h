#pragma once
#include "engine/forwarding_object.h"

namespace pellavan {

// A view into the patient's body. Behaves as the generic object until its own members are added.
class BodyViewObject : public ForwardingObject {
  public:
    using ForwardingObject::ForwardingObject;
};

}  // namespace pellavan
