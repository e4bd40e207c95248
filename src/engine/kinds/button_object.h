#pragma once
#include "engine/forwarding_object.h"

namespace pellavan {

// Buttons, dialogs, inventions and keys. Behaves as the generic object until its own members are added.
class ButtonObject : public ForwardingObject {
  public:
    using ForwardingObject::ForwardingObject;
};

}  // namespace pellavan
