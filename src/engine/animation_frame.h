#pragma once
#include <cstdint>
#include <string>

namespace pellavan {

// One frame of an object's picture and where it is drawn.
struct AnimationFrame {
    std::string Name;
    std::string RegionName;  // the frame's own name when it has regions, else "nothing"
    int32_t textureX = 0;
    int32_t textureY = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t ScreenX = 0;  // -1: at the object; below -1: offset by its magnitude; 0 or more: absolute
    int32_t ScreenY = 0;
    int32_t FrameSetWidth = 0;  // the object's size while this frame leads; 0 and 0: width and height
    int32_t FrameSetHeight = 0;
};

}  // namespace pellavan
