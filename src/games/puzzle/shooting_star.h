#pragma once
#include "engine/forwarding_object.h"

namespace pellavan {

// A shooting star: it moves right a little before every draw.
class shootingStar : public ForwardingObject {
  public:
    using ForwardingObject::ForwardingObject;

    void Refresh(int16_t offsetX, int16_t offsetY) override;
    void RefreshDirectXDD(int16_t offsetX, int16_t offsetY) override;
    void RefreshDirectX(int16_t offsetX, int16_t offsetY) override;

  private:
    void MoveRight(int pixels);
};

}  // namespace pellavan
