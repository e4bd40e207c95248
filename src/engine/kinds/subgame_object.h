#pragma once
#include "engine/forwarding_object.h"
#include "platform/text_compare.h"

namespace pellavan {

// The object of a sub-game screen: score messages go down to its menus, and the sub-game's end and outcome
// ("done", "won", "lost") go up to whoever holds it.
class SubgameObject : public ForwardingObject {
  public:
    using ForwardingObject::ForwardingObject;

    void HandleMessage(std::string& message, const GameObjectPtr& child, bool verifyMode,
                       bool& isValid) override {
        if (ContainsIgnoreCase(message, "scorevalue")) {
            inner_->NotifyChild(message, "menu");
        } else if (ContainsIgnoreCase(message, "done") || ContainsIgnoreCase(message, "won") ||
                   ContainsIgnoreCase(message, "lost")) {
            inner_->NotifyParent(message, verifyMode, isValid);
        } else {
            inner_->HandleMessage(message, child, verifyMode, isValid);
        }
    }
};

}  // namespace pellavan
