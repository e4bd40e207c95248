/*
 * Maps a BackEndKind to a newly made back end that shares the given context.
 */
#include "media/graphics/device/graphics_devices.h"

#include "media/graphics/device/direct3d_back_end.h"
#include "media/graphics/device/surface_back_ends.h"

namespace pellavan {

std::unique_ptr<GraphicsBackEnd> CreateBackEnd(BackEndKind kind, MediaContext& context) {
    switch (kind) {
        case BackEndKind::Direct3D:
            return std::make_unique<Direct3DBackEnd>(context);
        case BackEndKind::Gdi:
            return std::make_unique<GdiBackEnd>(context);
        // DirectDraw breaks out, so it, and any value outside the listed kinds, gets the
        // DirectDraw back end.
        case BackEndKind::DirectDraw:
            break;
    }
    return std::make_unique<DirectDrawBackEnd>(context);
}

}  // namespace pellavan
