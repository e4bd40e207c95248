#pragma once
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/frame.h"
#include "platform/system.h"

namespace pellavan {

// How the main window shows the game.
struct WindowOptions {
    bool windowed = false;      // a window instead of the full screen
    bool wholeScaling = false;  // the frame grows only by whole multiples, the rest black
};

// Entry points of the SDL platform; nothing else of SDL is visible outside src/platform/sdl.
std::unique_ptr<System> CreateSdlSystem(const WindowOptions& options);
std::unique_ptr<Clock> CreateSdlClock();
// True when a video driver other than SDL's dummy one can open windows here.
bool SdlDisplayAvailable();
// Writes an 800 x 600 (or any) frame as .bmp or .png, chosen by the file name's ending.
bool SaveFrameImage(const Frame& frame, const std::string& path, std::string& error);

}  // namespace pellavan
