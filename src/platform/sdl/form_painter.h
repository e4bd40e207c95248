#pragma once
#include <SDL.h>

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

// One line of text, clipped to the label's rectangle; nothing when the font is missing.
void DrawLabel(SDL_Renderer* renderer, const FormLabel& label, FontCache& fonts);

// The whole form: background, shapes, labels, then the frame.
void PaintForm(SDL_Renderer* renderer, const FormContent& content, FontCache& fonts);

}  // namespace pellavan
