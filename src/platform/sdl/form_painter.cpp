/*
 * Draws a form's content with an SDL renderer in a fixed order, so later items cover earlier ones:
 * background, full-size image, shapes, frames, option buttons, pictures, labels, the raised bevel,
 * then lines. Filled drawing runs inside OpaqueDrawing, which turns blending off for its scope and
 * restores the caller's blend mode. Text is rendered by SDL_ttf into a surface, turned into a
 * blended texture and clipped to its label's box. Fonts come from the caller's FontCache. Pictures
 * are BMP textures held in FormPictures, either the caller's or one made for a single paint.
 */
#include "platform/sdl/form_painter.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/sdl/font_finder.h"

namespace pellavan {

namespace {

void SetColour(SDL_Renderer* renderer, Colour colour) {
    SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, SDL_ALPHA_OPAQUE);
}

// Empty or negative spans are skipped, so callers can pass sizes that shrink to nothing on small
// shapes.
void FillSpan(SDL_Renderer* renderer, int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return;
    SDL_Rect span{x, y, width, height};
    SDL_RenderFillRect(renderer, &span);
}

// Fills with an opaque colour whatever blend mode the caller left set.
class OpaqueDrawing {
  public:
    // The mode in force is saved first, so the destructor can put it back when the scope ends.
    explicit OpaqueDrawing(SDL_Renderer* renderer) : renderer_(renderer) {
        SDL_GetRenderDrawBlendMode(renderer_, &saved_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    }
    ~OpaqueDrawing() { SDL_SetRenderDrawBlendMode(renderer_, saved_); }
    OpaqueDrawing(const OpaqueDrawing&) = delete;
    OpaqueDrawing& operator=(const OpaqueDrawing&) = delete;

  private:
    SDL_Renderer* renderer_;
    SDL_BlendMode saved_ = SDL_BLENDMODE_NONE;
};

}  // namespace

// Fills one-pixel rows. Each of the r top rows is inset to where a circle of radius r, sampled at
// the row's centre, meets it. The bottom rows mirror them, and the rows between form one block.
void FillRoundedRect(SDL_Renderer* renderer, const SDL_Rect& rect, int radius, Colour colour) {
    if (rect.w <= 0 || rect.h <= 0) return;
    OpaqueDrawing opaque(renderer);
    SetColour(renderer, colour);
    // The radius is held to half the shorter side so the two arcs never cross. For example, 20 on
    // a 30×10 rect becomes 5.
    const int r = std::clamp(radius, 0, std::min(rect.w, rect.h) / 2);
    for (int row = 0; row < r; ++row) {
        const double dy = r - (row + 0.5);
        // With r = 4, the four top rows get insets 2, 1, 0, 0. Row 0 has dy = 3.5 and 4 - √3.75 -
        // 0.5 ≈ 1.56, which rounds up to 2. The max with 0 keeps rows near the middle from getting
        // negative insets.
        const int inset = std::max(0, static_cast<int>(std::ceil(r - std::sqrt(r * r - dy * dy) - 0.5)));
        FillSpan(renderer, rect.x + inset, rect.y + row, rect.w - 2 * inset, 1);
        FillSpan(renderer, rect.x + inset, rect.y + rect.h - 1 - row, rect.w - 2 * inset, 1);
    }
    // The middle block is rect.h - 2r high, never negative because of the clamp. It is one row
    // when the height is odd and r is half of it.
    FillSpan(renderer, rect.x, rect.y + r, rect.w, rect.h - 2 * r);
}

// The border colour fills the whole shape, then the fill colour covers it 1 pixel in with a radius
// one smaller, leaving a one-pixel border ring.
void DrawShape(SDL_Renderer* renderer, const FormShape& shape) {
    if (!shape.visible || shape.width <= 0 || shape.height <= 0) return;
    const SDL_Rect outer{shape.x, shape.y, shape.width, shape.height};
    FillRoundedRect(renderer, outer, shape.cornerRadius, shape.border);
    const SDL_Rect inner{shape.x + 1, shape.y + 1, shape.width - 2, shape.height - 2};
    FillRoundedRect(renderer, inner, std::max(0, shape.cornerRadius - 1), shape.fill);
}

void DrawRaisedBevel(SDL_Renderer* renderer, const SDL_Rect& rect) {
    OpaqueDrawing opaque(renderer);
    const Colour light[kBevelWidth] = {kBevelOuterLight, kBevelInnerLight, kBevelFace};
    const Colour dark[kBevelWidth] = {kBevelOuterDark, kBevelInnerDark, kBevelFace};
    // Draws the rings from the outside in; each ring uses its own light and dark colour, and the
    // last entries are the face colour on both sides.
    for (int ring = 0; ring < kBevelWidth; ++ring) {
        const int x = rect.x + ring, y = rect.y + ring;
        const int w = rect.w - 2 * ring, h = rect.h - 2 * ring;
        // Stops at the first ring that would be empty on a small rectangle.
        if (w <= 0 || h <= 0) break;
        // The dark edges own the top-right and bottom-left corner pixels, as on a classic raised frame.
        SetColour(renderer, light[ring]);
        // On a 10×10 ring the light top row is 9 pixels wide and the light left column 9 high,
        // while the dark bottom row and right column are 10.
        FillSpan(renderer, x, y, w - 1, 1);
        FillSpan(renderer, x, y, 1, h - 1);
        SetColour(renderer, dark[ring]);
        FillSpan(renderer, x, y + h - 1, w, 1);
        FillSpan(renderer, x + w - 1, y, 1, h);
    }
}

// Returns a surface that the caller must free. It returns null for empty text, a label with no
// area, or a font that cannot be opened.
SDL_Surface* RenderLabelText(const FormLabel& label, FontCache& fonts) {
    if (label.text.empty() || label.width <= 0 || label.height <= 0) return nullptr;
    TTF_Font* font = fonts.Get(label.fontFamily, label.pointSize, label.bold);
    if (!font) return nullptr;
    // The fonts are shared, so a label's own style and line alignment are put on only while it is drawn.
    const int savedStyle = TTF_GetFontStyle(font);
    int style = savedStyle;
    if (label.italic) style |= TTF_STYLE_ITALIC;
    if (label.underline) style |= TTF_STYLE_UNDERLINE;
    if (style != savedStyle) TTF_SetFontStyle(font, style);
    const int savedAlign = TTF_GetFontWrappedAlign(font);
    TTF_SetFontWrappedAlign(font, label.centred ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_LEFT);
    const SDL_Color colour{label.colour.r, label.colour.g, label.colour.b, SDL_ALPHA_OPAQUE};
    // Wrapped text breaks at the label's width. Unwrapped text is one line at its full length, and
    // DrawLabel clips it to the box.
    SDL_Surface* surface = label.wrap ? TTF_RenderUTF8_Blended_Wrapped(font, label.text.c_str(), colour,
                                                                       static_cast<Uint32>(label.width))
                                      : TTF_RenderUTF8_Blended(font, label.text.c_str(), colour);
    // The alignment and style are put back before returning, so the next label using this font
    // starts from the cached state.
    TTF_SetFontWrappedAlign(font, savedAlign);
    if (style != savedStyle) TTF_SetFontStyle(font, savedStyle);
    return surface;
}

// Renders the text fully just to measure it, so the size matches what DrawLabel draws, wrapping
// included.
SDL_Point LabelTextSize(const FormLabel& label, FontCache& fonts) {
    SDL_Surface* surface = RenderLabelText(label, fonts);
    if (!surface) return SDL_Point{0, 0};
    const SDL_Point size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    return size;
}

void DrawLabel(SDL_Renderer* renderer, const FormLabel& label, FontCache& fonts) {
    SDL_Surface* surface = RenderLabelText(label, fonts);
    if (!surface) return;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    const SDL_Rect box{label.x, label.y, label.width, label.height};
    SDL_Rect text{label.x, label.y, surface->w, surface->h};
    // Half the spare width moves the text right: a 100-pixel label with 60-pixel text starts 20
    // pixels in. Text wider than the label gets a negative shift and overhangs both sides evenly
    // before clipping.
    if (label.centred) text.x += (label.width - surface->w) / 2;
    SDL_FreeSurface(surface);
    if (!texture) return;
    // Blending lets the antialiased edges of the glyphs mix with what is already drawn.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Clip by cutting the source, so the renderer's own clip rectangle stays the caller's.
    SDL_Rect shown;
    // Only the overlap is drawn, with the source offset by the same amount. Text that starts 10
    // pixels left of the box is copied from source x = 10.
    if (SDL_IntersectRect(&box, &text, &shown)) {
        const SDL_Rect source{shown.x - text.x, shown.y - text.y, shown.w, shown.h};
        SDL_RenderCopy(renderer, texture, &source, &shown);
    }
    SDL_DestroyTexture(texture);
}

// Steps along the longer axis, one point per step, rounding the other coordinate. The end point is
// not drawn, and a line from a point to itself draws nothing.
void DrawLine(SDL_Renderer* renderer, const FormLine& line) {
    OpaqueDrawing opaque(renderer);
    SetColour(renderer, line.colour);
    const int dx = line.x2 - line.x1, dy = line.y2 - line.y1;
    const int steps = std::max(std::abs(dx), std::abs(dy));
    for (int step = 0; step < steps; ++step) {
        const int x = line.x1 + static_cast<int>(std::lround(double(dx) * step / steps));
        const int y = line.y1 + static_cast<int>(std::lround(double(dy) * step / steps));
        SDL_RenderDrawPoint(renderer, x, y);
    }
}

// The caption sits on the frame's top edge, 8 pixels in from each side. It is one Arial line high
// (0 without a font), and its text is led by a space.
FormLabel FrameCaption(const FormFrame& frame, FontCache& fonts) {
    TTF_Font* font = fonts.Get("Arial", frame.pointSize, false);
    return FormLabel{frame.name,
                     frame.x + 8,
                     frame.y,
                     frame.width - 16,
                     font ? TTF_FontHeight(font) : 0,
                     " " + frame.caption,
                     "Arial",
                     frame.pointSize,
                     false,
                     frame.colour};
}

// The text starts 6 pixels right of the dot and is centred on the font's line height. For example,
// with an option 20 high and text 15 high it starts at y + 2.
FormLabel OptionText(const FormOption& option, FontCache& fonts) {
    TTF_Font* font = fonts.Get("Arial", option.pointSize, false);
    const int textHeight = font ? TTF_FontHeight(font) : option.height;
    return FormLabel{option.name,
                     option.x + kOptionDot + 6,
                     option.y + (option.height - textHeight) / 2,
                     option.width - kOptionDot - 6,
                     textHeight,
                     option.text,
                     "Arial",
                     option.pointSize,
                     false,
                     option.colour};
}

// The box starts 8 pixels below the frame's top, so the caption drawn at the top straddles its top
// line.
void DrawFrame(SDL_Renderer* renderer, const FormFrame& frame, Colour background, FontCache& fonts) {
    if (frame.width <= 0 || frame.height <= 0) return;
    // An etched box: a grey line with a white one inside it, the caption on the top edge.
    const int top = frame.y + 8;
    auto box = [&](int inset, Colour colour) {
        const int x = frame.x + inset, y = top + inset, w = frame.width - 2, h = frame.height - 10;
        DrawLine(renderer, FormLine{x, y, x + w, y, colour});
        // The bottom line runs one pixel further than the top line because DrawLine leaves out its
        // end point. This fills the corner that the right line, ending short of y + h, would miss.
        DrawLine(renderer, FormLine{x, y + h, x + w + 1, y + h, colour});
        DrawLine(renderer, FormLine{x, y, x, y + h, colour});
        DrawLine(renderer, FormLine{x + w, y, x + w, y + h, colour});
    };
    box(0, Colour{128, 128, 128});
    box(1, Colour{255, 255, 255});
    if (frame.caption.empty()) return;
    const FormLabel caption = FrameCaption(frame, fonts);
    const SDL_Point size = LabelTextSize(caption, fonts);
    // Without rendered text the box lines stay uncovered. Otherwise the background covers the text
    // width plus 2 pixels, at most the caption's width, before the text is drawn.
    if (size.x <= 0) return;
    // The caption covers the box's lines behind it.
    FillRoundedRect(renderer, SDL_Rect{caption.x, caption.y, std::min(size.x + 2, caption.width), size.y}, 0,
                    background);
    DrawLabel(renderer, caption, fonts);
}

void DrawOption(SDL_Renderer* renderer, const FormOption& option, FontCache& fonts) {
    if (option.width <= 0 || option.height <= 0) return;
    // Centres the dot vertically. A grey disc is drawn with a white disc 1 pixel inside it, and a
    // chosen option adds a 5×5 black dot 4 pixels in.
    const int top = option.y + (option.height - kOptionDot) / 2;
    FillRoundedRect(renderer, SDL_Rect{option.x, top, kOptionDot, kOptionDot}, kOptionDot / 2,
                    Colour{128, 128, 128});
    FillRoundedRect(renderer, SDL_Rect{option.x + 1, top + 1, kOptionDot - 2, kOptionDot - 2},
                    kOptionDot / 2 - 1, Colour{255, 255, 255});
    if (option.chosen) FillRoundedRect(renderer, SDL_Rect{option.x + 4, top + 4, 5, 5}, 2, Colour{0, 0, 0});
    DrawLabel(renderer, OptionText(option, fonts), fonts);
}

// Textures belong to this object and are destroyed with it.
FormPictures::~FormPictures() {
    Clear();
}

void FormPictures::Clear() {
    for (auto& entry : textures_) {
        if (entry.second) SDL_DestroyTexture(entry.second);
    }
    textures_.clear();
}

// Failed loads are cached as null too, so a missing or unreadable file is not reloaded on every
// paint.
SDL_Texture* FormPictures::Get(SDL_Renderer* renderer, const std::string& file) {
    auto known = textures_.find(file);
    if (known != textures_.end()) return known->second;
    SDL_Texture* texture = nullptr;
    if (SDL_Surface* bitmap = SDL_LoadBMP(file.c_str())) {
        // Pixels of kSeeThroughColour become transparent in the texture.
        SDL_SetColorKey(
            bitmap, SDL_TRUE,
            SDL_MapRGB(bitmap->format, kSeeThroughColour.r, kSeeThroughColour.g, kSeeThroughColour.b));
        texture = SDL_CreateTextureFromSurface(renderer, bitmap);
        SDL_FreeSurface(bitmap);
    }
    textures_.emplace(file, texture);
    return texture;
}

// Makes a texture for each call from rows of 4 bytes per pixel, draws it unscaled at the top-left
// corner and destroys it. An image with no area is skipped.
void DrawImage(SDL_Renderer* renderer, const Frame& image) {
    if (image.width <= 0 || image.height <= 0) return;
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STATIC,
                                             image.width, image.height);
    if (!texture) return;
    SDL_UpdateTexture(texture, nullptr, image.pixels.data(), image.width * 4);
    const SDL_Rect where{0, 0, image.width, image.height};
    SDL_RenderCopy(renderer, texture, nullptr, &where);
    SDL_DestroyTexture(texture);
}

void PaintForm(SDL_Renderer* renderer, const FormContent& content, FontCache& fonts, FormPictures& pictures) {
    {
        // The scope restores the caller's blend mode before the image and text are drawn.
        OpaqueDrawing opaque(renderer);
        SetColour(renderer, content.background);
        SDL_RenderClear(renderer);
    }
    DrawImage(renderer, content.image);
    for (const FormShape& shape : content.shapes) DrawShape(renderer, shape);
    for (const FormFrame& frame : content.frames) DrawFrame(renderer, frame, content.background, fonts);
    for (const FormOption& option : content.options) DrawOption(renderer, option, fonts);
    for (const FormPicture& picture : content.pictures) {
        // Invisible pictures are never loaded.
        SDL_Texture* texture = picture.visible ? pictures.Get(renderer, picture.file) : nullptr;
        if (!texture) continue;
        // Copies a sub-rectangle of the bitmap starting at sourceX, sourceY, unscaled, to the
        // picture's place.
        const SDL_Rect source{picture.sourceX, picture.sourceY, picture.width, picture.height};
        const SDL_Rect where{picture.x, picture.y, picture.width, picture.height};
        SDL_RenderCopy(renderer, texture, &source, &where);
    }
    for (const FormLabel& label : content.labels) DrawLabel(renderer, label, fonts);
    // The bevel covers the edge of everything drawn before it, over the form's whole area from 0,
    // 0.
    if (content.bevelBorder) DrawRaisedBevel(renderer, SDL_Rect{0, 0, content.width, content.height});
    for (const FormLine& line : content.lines) DrawLine(renderer, line);
}

// The FormPictures here is thrown away at the end of the call, so every picture is loaded again on
// each paint.
void PaintForm(SDL_Renderer* renderer, const FormContent& content, FontCache& fonts) {
    FormPictures pictures;
    PaintForm(renderer, content, fonts, pictures);
}

}  // namespace pellavan
