#include "games/puzzle/shooting_star.h"

#include "text/string_functions.h"

namespace pellavan {

void shootingStar::MoveRight(int pixels) {
    xval(SaturateInt16(static_cast<long long>(xpos()) + pixels));
}

// GDI moves it further per draw, as it always has; DirectDraw moves it as Direct3D does.
void shootingStar::Refresh(int16_t offsetX, int16_t offsetY) {
    MoveRight(20);
    inner_->Refresh(offsetX, offsetY);
}

void shootingStar::RefreshDirectXDD(int16_t offsetX, int16_t offsetY) {
    MoveRight(1);
    inner_->RefreshDirectXDD(offsetX, offsetY);
}

void shootingStar::RefreshDirectX(int16_t offsetX, int16_t offsetY) {
    MoveRight(1);
    inner_->RefreshDirectX(offsetX, offsetY);
}

}  // namespace pellavan
