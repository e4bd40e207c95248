/* The yardstick of the start-up benchmark: a C program linked with every library the game's program once
   linked at start (SDL and its image and font libraries, fontconfig, X11, the photo libraries, FFmpeg),
   which opens SDL's video and audio and quits. */
#include <SDL.h>

int main(int argc, char** argv) {
    (void)argc, (void)argv;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return 1;
    SDL_Quit();
    return 0;
}
