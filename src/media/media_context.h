#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "media/graphics/graphics_backend.h"
#include "media/graphics/photo_loader.h"
#include "media/sound/caption_book.h"
#include "platform/form_content.h"
#include "text/keyed_list.h"
#include "text/text_context.h"

namespace pellavan {

class AudioEngine;
struct PictureReference;

// What drawing and sound keep for the whole run: the graphics choices and back-end, the global pictures
// and the sound service.
class MediaContext : public TextContext {
  public:
    using TextContext::TextContext;
    ~MediaContext();

    AudioEngine* audio = nullptr;  // the sound service; without one every player stays silent and empty

    bool UseDirect3D = false;
    bool DirectXMode = true;
    bool FullScreenMode = true;
    int16_t ColourDepth = 32;
    uint32_t TransparentColour = 0;
    std::string BackendOverride;                // "directdraw", "gdi", "direct3d" or empty
    std::string ActiveBackEnd;                  // what SetUpGraphics chose
    BackEndFactory MakeBackEnd;                 // set by the app; empty in runs that never draw
    PhotoLoader LoadPhoto;                      // set by the app; empty in runs that never read photos
    std::unique_ptr<GraphicsBackEnd> Graphics;  // the back-end SetUpGraphics set up, for the whole run
    std::optional<KeyedList<std::shared_ptr<PictureReference>>> GlobalPictures;
    // The words of spoken sounds, and which of them is being said.
    CaptionBook Captions;
    // Paints a small window's content into a frame (the caption band's words); set by the app, may be empty.
    std::function<Frame(const FormContent&)> PaintOffScreen;

    // Called once for each global picture loaded, so the loading window can move on; may be empty.
    std::function<void()> PictureLoaded;

    // What the back-end of this run can do: the set-up one's, else the one start-up would choose.
    DrawingCapabilities Drawing() const;
};

}  // namespace pellavan
