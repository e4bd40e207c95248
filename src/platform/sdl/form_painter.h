#pragma once
#include <SDL.h>

#include <map>
#include <string>

#include "platform/form_content.h"

namespace pellavan {

class FontCache;

// Drawing of the small borderless windows (progress window, dialogs) in the classic dialog style.
// Every function draws with the renderer's current target and leaves its clip and blend state alone.

// The raised frame is this many pixels wide on each side.
constexpr int kBevelWidth = 3;

// Colours of the raised frame: light edges at the top and left, dark ones at the bottom and right.
inline constexpr Colour kBevelOuterLight{212, 208, 200};
inline constexpr Colour kBevelInnerLight{255, 255, 255};
inline constexpr Colour kBevelInnerDark{128, 128, 128};
inline constexpr Colour kBevelOuterDark{64, 64, 64};
inline constexpr Colour kBevelFace{212, 208, 200};

// Fills `rect` with its corners rounded to `radius` (clamped to half the shorter side); a pixel is
// filled when its centre lies inside the shape.
void FillRoundedRect(SDL_Renderer* renderer, const SDL_Rect& rect, int radius, Colour colour);

// A filled rounded rectangle with a one-pixel border.
void DrawShape(SDL_Renderer* renderer, const FormShape& shape);

// The raised frame along the inside of `rect`.
void DrawRaisedBevel(SDL_Renderer* renderer, const SDL_Rect& rect);

// A label's UTF-8 text as it is drawn: one line, or lines broken at the label's width (each one centred in a
// centred label). Null when there is no text or no font; the caller frees it.
SDL_Surface* RenderLabelText(const FormLabel& label, FontCache& fonts);

// The width and height a label's text takes, 0 x 0 when nothing is drawn.
SDL_Point LabelTextSize(const FormLabel& label, FontCache& fonts);

// A label's text, clipped to the label's rectangle; nothing when the font is missing.
void DrawLabel(SDL_Renderer* renderer, const FormLabel& label, FontCache& fonts);

// The option button's round dot is this many pixels across; its text begins 6 pixels right of it.
constexpr int kOptionDot = 13;

// The label a frame's caption is drawn as, along the frame's top edge, and the one of an option's text.
FormLabel FrameCaption(const FormFrame& frame, FontCache& fonts);
FormLabel OptionText(const FormOption& option, FontCache& fonts);

// One line of a form, from its start towards its end point, which is not drawn.
void DrawLine(SDL_Renderer* renderer, const FormLine& line);

// The bitmap files a form shows, as textures of its renderer; a file that cannot be read stays empty.
class FormPictures {
  public:
    FormPictures() = default;
    ~FormPictures();
    FormPictures(const FormPictures&) = delete;
    FormPictures& operator=(const FormPictures&) = delete;
    SDL_Texture* Get(SDL_Renderer* renderer, const std::string& file);
    // Destroys the textures; call it before their renderer goes.
    void Clear();
    // Lets go of them without a call to SDL, once the display is gone.
    void Forget() { textures_.clear(); }

  private:
    std::map<std::string, SDL_Texture*> textures_;
};

// The whole form: background, its image, shapes, frames, options, pictures, labels, then the frame lines.
void PaintForm(SDL_Renderer* renderer, const FormContent& content, FontCache& fonts, FormPictures& pictures);
// The same with pictures read for this painting only.
void PaintForm(SDL_Renderer* renderer, const FormContent& content, FontCache& fonts);

}  // namespace pellavan
