#pragma once
#include "engine/forwarding_object.h"
#include "platform/text_compare.h"

namespace pellavan {

// A menu: score messages go to its "scoring" children; everything else is the generic object's.
class MenuObject : public ForwardingObject {
  public:
    using ForwardingObject::ForwardingObject;

    void HandleMessage(std::string& message, const GameObjectPtr& child, bool verifyMode,
                       bool& isValid) override {
        if (ContainsIgnoreCase(message, "scorevalue")) {
            inner_->NotifyChild(message, "scoring");
            return;
        }
        inner_->HandleMessage(message, child, verifyMode, isValid);
    }
};

}  // namespace pellavan
