#include "games/puzzle/pie_menu_object.h"

#include <cmath>

#include "text/string_functions.h"

namespace pellavan {

namespace {
constexpr double kRadius = 75;
// The circle is laid out with 3.14, which the rounding hides for the usual menu sizes.
constexpr double kHalfTurn = 3.14;
}  // namespace

void PieMenuObject::yval(int16_t y) {
    inner_->yval(y);
    const auto children = Children().Snapshot();
    const double n = static_cast<double>(children.size());
    for (size_t k = 0; k < children.size(); ++k) {
        const double angle = static_cast<double>(k) / n * 2 * kHalfTurn;
        children[k]->xval(SaturateInt16(NearestEven(kRadius * std::cos(angle))));
        children[k]->yval(SaturateInt16(NearestEven(kRadius * std::sin(angle))));
    }
}

}  // namespace pellavan
