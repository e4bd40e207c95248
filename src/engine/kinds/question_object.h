#pragma once
#include "engine/forwarding_object.h"

namespace pellavan {

// A question put to the player. Behaves as the generic object until its own members are added.
class QuestionObject : public ForwardingObject {
  public:
    using ForwardingObject::ForwardingObject;
};

}  // namespace pellavan
