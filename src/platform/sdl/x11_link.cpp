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

// The display and X11 window of an SDL window; false when it is no X11 window.
bool X11Parts(SDL_Window* window, Display*& display, Window& xwindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return true;
}

// Where the pointer is, relative to `xwindow`, and which buttons and keys it holds.
struct Pointer {
    int x = 0, y = 0;
    unsigned mask = 0;
    bool inside = false;  // over the window's shown area
};
std::optional<Pointer> PointerOver(Display* display, Window xwindow) {
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0;
    Pointer pointer;
    XWindowAttributes attributes{};
    if (!XQueryPointer(display, xwindow, &root, &child, &rootX, &rootY, &pointer.x, &pointer.y,
                       &pointer.mask) ||
        !XGetWindowAttributes(display, xwindow, &attributes))
        return std::nullopt;
    pointer.inside = attributes.map_state == IsViewable && pointer.x >= 0 && pointer.y >= 0 &&
                     pointer.x < attributes.width && pointer.y < attributes.height;
    return pointer;
}

}  // namespace

std::optional<Uint32> X11HeldButtons(SDL_Window* window) {
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11Parts(window, display, xwindow)) return std::nullopt;
    const std::optional<Pointer> pointer = PointerOver(display, xwindow);
    if (!pointer) return std::nullopt;
    const unsigned mask = pointer->mask;
    return ((mask & Button1Mask) ? SDL_BUTTON_LMASK : 0u) | ((mask & Button2Mask) ? SDL_BUTTON_MMASK : 0u) |
           ((mask & Button3Mask) ? SDL_BUTTON_RMASK : 0u);
}

void SendX11ButtonRelease(SDL_Window* window, int button) {
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11Parts(window, display, xwindow)) return;
    XEvent event{};
    event.xbutton.type = ButtonRelease;
    event.xbutton.display = display;
    event.xbutton.window = xwindow;
    event.xbutton.root = DefaultRootWindow(display);
    event.xbutton.time = CurrentTime;
    event.xbutton.button = static_cast<unsigned>(button);
    event.xbutton.same_screen = True;
    // With no event mask the event goes to the window's own client, this program, and to no other.
    XSendEvent(display, xwindow, False, 0, &event);
    // A release makes the window the pointer's if SDL's stale position lies in it; where the pointer is in
    // truth elsewhere, the window is told it has left, so its next real entry counts as one.
    if (const std::optional<Pointer> pointer = PointerOver(display, xwindow); pointer && !pointer->inside) {
        XEvent leave{};
        leave.xcrossing.type = LeaveNotify;
        leave.xcrossing.display = display;
        leave.xcrossing.window = xwindow;
        leave.xcrossing.root = DefaultRootWindow(display);
        leave.xcrossing.time = CurrentTime;
        leave.xcrossing.x = pointer->x;
        leave.xcrossing.y = pointer->y;
        leave.xcrossing.mode = NotifyNormal;
        leave.xcrossing.detail = NotifyAncestor;
        leave.xcrossing.same_screen = True;
        XSendEvent(display, xwindow, False, 0, &leave);
    }
    XFlush(display);
}

bool CoverX11ScreenWithoutWindowManager(SDL_Window* window) {
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11Parts(window, display, xwindow)) return false;
    if (WindowManagerRuns(display)) return false;
    const int screen = DefaultScreen(display);
    XMoveResizeWindow(display, xwindow, 0, 0, static_cast<unsigned>(DisplayWidth(display, screen)),
                      static_cast<unsigned>(DisplayHeight(display, screen)));
    XRaiseWindow(display, xwindow);
    XFlush(display);
    return true;
}

void WatchDisplayLoss(SDL_Window* window, void (*lost)(void*), void* data) {
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11Parts(window, display, xwindow)) return;
    watch = Watch{lost, data};
    XSetIOErrorHandler(OnIoError);
    XSetIOErrorExitHandler(display, OnIoErrorExit, nullptr);
}

unsigned long X11WindowId(SDL_Window* window) {
    Display* display = nullptr;
    Window xwindow = 0;
    return X11Parts(window, display, xwindow) ? xwindow : 0;
}

bool ShapeX11Window(SDL_Window* window, const Frame& image, uint32_t seeThrough) {
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11Parts(window, display, xwindow)) return false;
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
    Pixmap mask = XCreateBitmapFromData(display, xwindow, bits.data(), static_cast<unsigned>(image.width),
                                        static_cast<unsigned>(image.height));
    if (!mask) return false;
    XShapeCombineMask(display, xwindow, ShapeBounding, 0, 0, mask, ShapeSet);
    XFreePixmap(display, mask);
    XFlush(display);
    return true;
}

}  // namespace pellavan
