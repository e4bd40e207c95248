#pragma once
#include <memory>

namespace pellavan {

class DShowObj;

// Whatever holds the shared player an object's sounds play on (a game object, in the engine above).
class PlayerOwner {
  public:
    virtual ~PlayerOwner() = default;
    virtual std::shared_ptr<DShowObj> GetDShowObj() = 0;
};

}  // namespace pellavan
