#include "platform/sdl/x11_link.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/extensions/shape.h>

#include <vector>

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

bool WindowManagerRuns(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &count, &after, &data);
    const bool runs = status == Success && type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return runs;
}

}  // namespace

bool CoverX11ScreenWithoutWindowManager(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    if (WindowManagerRuns(display)) return false;
    const int screen = DefaultScreen(display);
    XMoveResizeWindow(display, info.info.x11.window, 0, 0,
                      static_cast<unsigned>(DisplayWidth(display, screen)),
                      static_cast<unsigned>(DisplayHeight(display, screen)));
    XRaiseWindow(display, info.info.x11.window);
    XFlush(display);
    return true;
}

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

bool ShapeX11Window(SDL_Window* window, const Frame& image, uint32_t seeThrough) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    int event = 0, error = 0;
    if (image.width <= 0 || image.height <= 0 || !XShapeQueryExtension(display, &event, &error)) return false;
    // An X bitmap: rows of whole bytes, the leftmost pixel in the lowest bit.
    const int rowBytes = (image.width + 7) / 8;
    std::vector<char> bits(static_cast<size_t>(rowBytes) * image.height, 0);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if ((image.At(x, y) & 0xFFFFFF) != seeThrough)
                bits[static_cast<size_t>(y) * rowBytes + x / 8] |= char(1 << (x % 8));
        }
    }
    const Window xwindow = info.info.x11.window;
    Pixmap mask = XCreateBitmapFromData(display, xwindow, bits.data(), static_cast<unsigned>(image.width),
                                        static_cast<unsigned>(image.height));
    if (!mask) return false;
    XShapeCombineMask(display, xwindow, ShapeBounding, 0, 0, mask, ShapeSet);
    XFreePixmap(display, mask);
    XFlush(display);
    return true;
}

}  // namespace pellavan
