// The reference of the resident-size benchmarks: a program that starts SDL's video and audio and quits.
#include <SDL.h>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return 1;
    SDL_Quit();
    return 0;
}
