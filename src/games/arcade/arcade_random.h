#pragma once
#include <cstdint>

#include "engine/engine_context.h"
#include "text/string_functions.h"

namespace pellavan {

// nearest(r × scale + offset) for a fresh uniform r of the context's random service, as a 16-bit integer.
inline int16_t DrawNearest(EngineContext& context, double scale, double offset) {
    return SaturateInt16(NearestEven(context.random.Next() * scale + offset));
}

}  // namespace pellavan
