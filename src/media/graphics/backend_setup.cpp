/*
 * Picks a graphics back-end from the context's override string and mode flags, then builds it
 * through a factory, falling back or giving up as each kind allows. ChooseBackEnd only reads the
 * context, while SetUpGraphicsBackEnd writes DirectXMode, FullScreenMode, ActiveBackEnd,
 * TransparentColour and ExitRequested as it goes, and the caller owns the returned back-end.
 * TrySetUp treats a factory that returns nothing and a failed SetUpGraphics alike. Without a
 * factory, the see-through colour is worked out from the kind and colour depth instead.
 */
#include "media/graphics/backend_setup.h"

#include "media/graphics/frame_geometry.h"
#include "media/media_context.h"
#include "text/string_functions.h"

namespace pellavan {

namespace {

void Tell(MediaContext& context, const std::string& text) {
    context.system.ShowMessageBox("Pellavan", text, MessageBoxButtons::Ok);
}

// What the chosen back-end would report, for runs without one.
uint32_t NominalTransparentColour(const MediaContext& context, BackEndKind kind) {
    switch (kind) {
        case BackEndKind::Gdi:
            return 0;
        case BackEndKind::Direct3D:
            return kDesignerTransparent;
        case BackEndKind::DirectDraw:
            break;
    }
    // Depth 16 packs 5, 6 and 5 bits into one 16-bit word; any other depth uses 8 bits per
    // channel.
    const ChannelTable table = context.ColourDepth == 16
                                   ? ChannelTable::FromMasks(0xF800, 0x07E0, 0x001F)
                                   : ChannelTable::FromMasks(0xFF0000, 0x00FF00, 0x0000FF);
    return table.Convert(kDesignerTransparent);
}

std::unique_ptr<GraphicsBackEnd> TrySetUp(MediaContext& context, const BackEndFactory& factory,
                                          BackEndKind kind) {
    auto backEnd = factory(kind, context);
    if (backEnd && backEnd->SetUpGraphics()) return backEnd;
    return nullptr;
}

}  // namespace

std::unique_ptr<GraphicsBackEnd> SetUpPlainBackEnd(MediaContext& context) {
    if (!context.MakeBackEnd) return nullptr;
    return TrySetUp(context, context.MakeBackEnd, BackEndKind::Gdi);
}

BackEndKind ChooseBackEnd(const MediaContext& context) {
    // The override is matched without regard to case and wins over the flags; any other override
    // value falls through to them.
    if (EqualsIgnoreCase(context.BackendOverride, "gdi")) return BackEndKind::Gdi;
    if (EqualsIgnoreCase(context.BackendOverride, "direct3d")) return BackEndKind::Direct3D;
    if (EqualsIgnoreCase(context.BackendOverride, "directdraw")) return BackEndKind::DirectDraw;
    if (!context.DirectXMode) return BackEndKind::Gdi;
    return context.UseDirect3D ? BackEndKind::Direct3D : BackEndKind::DirectDraw;
}

std::unique_ptr<GraphicsBackEnd> SetUpGraphicsBackEnd(MediaContext& context, const BackEndFactory& factory) {
    BackEndKind kind = ChooseBackEnd(context);
    // The rest of the game knows GDI mode by DirectXMode being off.
    if (kind == BackEndKind::Gdi) context.DirectXMode = false;
    // Set before the factory check so that runs without one still report the chosen name, and set
    // again at the end because a DirectDraw fallback changes `kind`.
    context.ActiveBackEnd = BackEndName(kind);
    if (!factory) {
        context.TransparentColour = NominalTransparentColour(context, kind);
        return nullptr;
    }

    std::unique_ptr<GraphicsBackEnd> backEnd;
    if (kind == BackEndKind::DirectDraw) {
        backEnd = TrySetUp(context, factory, kind);
        if (!backEnd) {
            Tell(context,
                 std::string("Warning: Could not initialize DirectX. Trying to initialize in normal window "
                             "mode. Contact ") +
                     kSupportAddress + " if it does not work properly.");
            context.DirectXMode = false;
            context.FullScreenMode = false;
            kind = BackEndKind::Gdi;
        }
    }
    // This is not an else-if on purpose: a DirectDraw failure has just turned `kind` into Gdi, and
    // this block then builds the fallback.
    if (kind == BackEndKind::Gdi) {
        backEnd = TrySetUp(context, factory, kind);
        if (!backEnd) {
            Tell(context,
                 std::string("Could not initialize graphics. E-mail ") + kSupportAddress + " for help.");
            context.ExitRequested = true;
            return nullptr;
        }
    }
    if (kind == BackEndKind::Direct3D) {
        backEnd = factory(kind, context);
        if (!backEnd || !backEnd->SetUpGraphics()) {
            Tell(context, "No hardware support found. Switching to reference rasterizer.");
            if (!backEnd || !backEnd->SetUpGraphics()) {
                Tell(context, "No suitable device was found to initialize D3D. Application will now exit.");
                context.ExitRequested = true;
                return nullptr;
            }
        }
    }
    context.ActiveBackEnd = BackEndName(kind);
    // Reached only with a back-end built, because every branch above that fails returns first.
    context.TransparentColour = backEnd->TransparentColour();
    return backEnd;
}

}  // namespace pellavan
