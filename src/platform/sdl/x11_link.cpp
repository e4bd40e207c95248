#include "platform/sdl/x11_link.h"

#include <SDL_syswm.h>

namespace pellavan {

namespace {

struct Watch {
    void (*lost)(void*) = nullptr;
    void* data = nullptr;
};
Watch watch;

// Xlib calls these two after the connection broke; returning from both (instead of exiting) leaves the
// connection dead and every later call on it a no-op.
int OnIoError(Display*) {
    return 0;
}
void OnIoErrorExit(Display*, void*) {
    if (watch.lost) watch.lost(watch.data);
}

}  // namespace

void WatchDisplayLoss(SDL_Window* window, void (*lost)(void*), void* data) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    watch = Watch{lost, data};
    XSetIOErrorHandler(OnIoError);
    XSetIOErrorExitHandler(info.info.x11.display, OnIoErrorExit, nullptr);
}

unsigned long X11WindowId(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    return info.info.x11.window;
}

}  // namespace pellavan
