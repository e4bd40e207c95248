#pragma once
#include "engine/forwarding_object.h"
#include "platform/text_compare.h"

namespace pellavan {

// A score display under a menu. A score message becomes the action its current state's script sees, so an
// author writes "if action = scorevalue_*"; it is never passed back up, where the menu would send it down
// again without end.
class ScoringObject : public ForwardingObject {
  public:
    using ForwardingObject::ForwardingObject;

    void HandleMessage(std::string& message, const GameObjectPtr& child, bool verifyMode,
                       bool& isValid) override {
        if (!ContainsIgnoreCase(message, "scorevalue")) {
            inner_->HandleMessage(message, child, verifyMode, isValid);
        } else if (verifyMode) {
            isValid = true;
        } else {
            inner_->RunCurrentScript(message);
        }
    }
};

}  // namespace pellavan
