#include <SDL.h>
#include <SDL_image.h>

#include "platform/sdl/png_writer_module.h"

// SDL_image's PNG writer, in a module of its own: SDL_image and the image libraries it brings load only
// when a run first writes a PNG.
extern "C" __attribute__((visibility("default"))) int PellavanSavePng(SDL_Surface* surface,
                                                                      const char* path) {
    return IMG_SavePNG(surface, path);
}
