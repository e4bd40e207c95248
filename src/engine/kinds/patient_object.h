#pragma once
#include "engine/forwarding_object.h"

namespace pellavan {

// The doctor and the patients. Behaves as the generic object until its own members are added.
class PatientObject : public ForwardingObject {
  public:
    using ForwardingObject::ForwardingObject;
};

}  // namespace pellavan
