#pragma once
#include <memory>
#include <string>

namespace pellavan {

class GameObject;

// What an object at the top of the tree hands its messages up to: the logic layer, which lives above the
// engine and implements this.
class MessageReceiver {
  public:
    virtual ~MessageReceiver() = default;
    virtual void HandleMessage(std::string& message, const std::shared_ptr<GameObject>& child,
                               bool verifyMode, bool& isValid) = 0;
};

}  // namespace pellavan
