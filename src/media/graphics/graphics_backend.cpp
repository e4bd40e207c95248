/*
 * Maps each back-end kind to its name and to the drawing capabilities the game asks of it; only
 * Direct3D offers quads and particles.
 */
#include "media/graphics/graphics_backend.h"

namespace pellavan {

const char* BackEndName(BackEndKind kind) {
    switch (kind) {
        case BackEndKind::DirectDraw:
            return "directdraw";
        case BackEndKind::Gdi:
            return "gdi";
        case BackEndKind::Direct3D:
            return "direct3d";
    }
    // Reached only by a value outside the three kinds, which is named like DirectDraw.
    return "directdraw";
}

DrawingCapabilities CapabilitiesOf(BackEndKind kind) {
    switch (kind) {
        case BackEndKind::DirectDraw:
            return {.seeThroughBlits = true};
        case BackEndKind::Gdi:
            return {.readablePixels = true};
        case BackEndKind::Direct3D:
            return {.quads = true, .particles = true, .seeThroughBlits = true, .readablePixels = true};
    }
    return {};
}

}  // namespace pellavan
