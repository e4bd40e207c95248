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

uint32_t Picture::ColourRefAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= pixels_.width || y >= pixels_.height) return kUnreadablePixel;
    const uint32_t rgb = pixels_.At(x, y);
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

}  // namespace pellavan
