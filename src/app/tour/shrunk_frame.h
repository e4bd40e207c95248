#pragma once
#include "platform/frame.h"

namespace pellavan {

// The frame made smaller to width x height: each pixel the average of the source pixels it covers.
Frame ShrunkFrame(const Frame& source, int width, int height);

}  // namespace pellavan
