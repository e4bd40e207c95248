#pragma once
#include <SDL.h>

#include <cstdint>
#include <optional>

#include "platform/frame.h"

namespace pellavan {

// Calls `lost`(data) when the connection to the display server of `window` breaks, instead of letting the
// windowing library end the process there and then. Does nothing for other kinds of display.
void WatchDisplayLoss(SDL_Window* window, void (*lost)(void*), void* data);
// The X11 id of a window, 0 when it is not an X11 window; other programs' windows attach to it.
unsigned long X11WindowId(SDL_Window* window);
// Makes only the pixels of `image` (the window's size) that are not `seeThrough` (0xRRGGBB) part of an X11
// window, through the X shape extension; false where there is no such display.
bool ShapeX11Window(SDL_Window* window, const Frame& image, uint32_t seeThrough);

// The left, middle and right buttons (as SDL_BUTTON masks) the pointer holds down now, as the display server
// has it; nullopt where the display is no X11 one.
std::optional<Uint32> X11HeldButtons(SDL_Window* window);
// Puts the release of `button` (1 left, 2 middle, 3 right) among `window`'s events, as the display server
// would have sent it.
void SendX11ButtonRelease(SDL_Window* window, int button);

// Where no window manager runs (which would carry out a full-screen request), puts an X11 window over the
// whole screen itself; false when a window manager does it or the display is no X11 one.
bool CoverX11ScreenWithoutWindowManager(SDL_Window* window);

}  // namespace pellavan
