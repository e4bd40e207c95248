#pragma once
#include <cstdint>

namespace pellavan {

class GameObject;
class MediaContext;

// Draws an object with its top-left corner offset by (offsetX, offsetY), through the refresh that suits what
// the run's back-end can do.
void DrawObject(const MediaContext& context, GameObject& object, int16_t offsetX, int16_t offsetY);

}  // namespace pellavan
