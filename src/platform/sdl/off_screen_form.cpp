#include "platform/sdl/off_screen_form.h"

#include <SDL.h>

#include "platform/sdl/form_painter.h"

namespace pellavan {

Frame PaintFormOffScreen(const FormContent& content, FontCache& fonts) {
    if (content.width <= 0 || content.height <= 0) return Frame();
    Frame frame(content.width, content.height);
    // The software renderer draws straight into the frame's own pixels.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(frame.pixels.data(), frame.width, frame.height,
                                                              32, frame.width * 4, SDL_PIXELFORMAT_XRGB8888);
    if (!surface) return Frame();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        return Frame();
    }
    {
        FormPictures pictures;
        PaintForm(renderer, content, fonts, pictures);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    // The renderer may leave the unused top byte set; a frame keeps only the colour.
    for (uint32_t& pixel : frame.pixels) pixel &= 0xFFFFFF;
    return frame;
}

}  // namespace pellavan
