/*
 * Tests SdlSystem under SDL's dummy video driver. It covers how SDL events become the game's
 * InputEvents for the main window and for small form windows, and how mouse positions map back to
 * frame coordinates through scaling and bars. It also covers the full-screen and screenshot keys
 * and frames presented while the window is away. Outside helpers, namely the display check,
 * opening addresses and file choosers, run against fake programs put on PATH. Most tests push
 * built events, call WaitForInput(0) and compare Describe's text.
 */
#include "platform/sdl/sdl_system.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/sdl/sdl_platform.h"

namespace pellavan {
namespace {

using Kind = InputEvent::Kind;

// SDL's dummy video driver: real SDL windows and renderers that are never shown anywhere.
class SdlSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // This is set before any SdlSystem starts SDL's video, so every window in these tests uses
        // the dummy driver.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        while (SDL_PollEvent(nullptr)) {
        }
    }

    // SDL_PushEvent returns 1 only when the event was added to the queue.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static SDL_Event WindowEvent(Uint32 window, Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT, e.window.windowID = window, e.window.event = what;
        return e;
    }
    static SDL_Event Key(Uint32 window, SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN, e.key.windowID = window, e.key.keysym.sym = key, e.key.state = SDL_PRESSED;
        return e;
    }
    static SDL_Event Text(Uint32 window, const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT, e.text.windowID = window;
        // e{} zeroes the buffer, and copying at most size - 1 bytes keeps its last byte as the
        // terminator.
        std::strncpy(e.text.text, text, sizeof e.text.text - 1);
        return e;
    }
    static SDL_Event Click(Uint32 window, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN, e.button.windowID = window, e.button.button = button;
        e.button.state = SDL_PRESSED, e.button.x = x, e.button.y = y;
        return e;
    }
    static SDL_Event Release(Uint32 window, int x, int y) {
        SDL_Event e = Click(window, x, y);
        e.type = SDL_MOUSEBUTTONUP, e.button.state = SDL_RELEASED;
        return e;
    }
    static SDL_Event Wheel(Uint32 window, int x, int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL, e.wheel.windowID = window, e.wheel.x = x, e.wheel.y = y;
        // The pointer position is fixed at 30, 40; a later check expects wheel events to carry it.
        e.wheel.direction = direction, e.wheel.mouseX = 30, e.wheel.mouseY = 40;
        return e;
    }
    // x and y are fractions of the window, as SDL gives touch positions; the cases expect them
    // scaled to the 800 x 600 frame.
    static SDL_Event Finger(Uint32 window, Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type, e.tfinger.windowID = window, e.tfinger.x = x, e.tfinger.y = y;
        return e;
    }
    static SDL_Event PadButtonDown(Uint8 button) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN, e.cbutton.button = button, e.cbutton.state = SDL_PRESSED;
        return e;
    }
    static SDL_Event PadAxis(Uint8 axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION, e.caxis.axis = axis, e.caxis.value = value;
        return e;
    }
    static SDL_Event ShiftKey(Uint32 window, SDL_Keycode key) {
        SDL_Event e = Key(window, key);
        e.key.keysym.mod = KMOD_LSHIFT;
        return e;
    }
    static SDL_Event Motion(Uint32 window, int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION, e.motion.windowID = window, e.motion.x = x, e.motion.y = y;
        return e;
    }
};

// Each event becomes one entry ending in ';'. Positions are truncated to int. Stick values are
// multiplied by 10, so a full deflection shows as 10 and half a deflection as -5.
std::string Describe(const std::vector<InputEvent>& events) {
    std::string out;
    for (const InputEvent& e : events) {
        switch (e.kind) {
            case Kind::KeyPress:
                out += "key " + std::to_string(e.key) + ";";
                break;
            case Kind::MouseDown:
                out += "down " + std::to_string(int(e.x)) + "," + std::to_string(int(e.y)) + " b" +
                       std::to_string(e.button) + ";";
                break;
            case Kind::MouseUp:
                out += "up " + std::to_string(int(e.x)) + "," + std::to_string(int(e.y)) + " b" +
                       std::to_string(e.button) + ";";
                break;
            case Kind::MouseMove:
                out += "move " + std::to_string(int(e.x)) + "," + std::to_string(int(e.y)) + ";";
                break;
            case Kind::Wheel:
                out += "wheel " + std::to_string(e.wheelRight) + "," + std::to_string(e.wheelDown) + ";";
                break;
            case Kind::Close:
                out += "close;";
                break;
            case Kind::None:
                out += "none;";
                break;
            case Kind::FocusLost:
                out += "focuslost;";
                break;
            case Kind::FocusGained:
                out += "focusgained;";
                break;
            case Kind::Pad:
                out += "pad " + std::to_string(e.key) + ";";
                break;
            case Kind::PadStick:
                out += "stick " + std::to_string(int(e.x * 10)) + "," + std::to_string(int(e.y * 10)) + ";";
                break;
            case Kind::TouchDown:
            case Kind::TouchMove:
            case Kind::TouchUp:
                out += std::string(e.kind == Kind::TouchDown   ? "finger "
                                   : e.kind == Kind::TouchMove ? "drag "
                                                               : "lift ") +
                       std::to_string(int(e.x)) + "," + std::to_string(int(e.y)) + ";";
                break;
        }
    }
    return out;
}

TEST_F(SdlSystemTest, TranslatesMainWindowInput) {
    SdlSystem system(WindowOptions{true});
    ASSERT_TRUE(system.OpenMainWindow("test"));
    const Uint32 main = system.MainWindowId();
    // main + 100 names no open window, so its input must be ignored.
    const Uint32 other = main + 100;
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        std::string expected;
    };
    // All of a case's events are pushed together and read by one WaitForInput(0). A finger at 0.5,
    // 0.25 of the window lands on 400, 150 of the 800 x 600 frame. For the left stick, 32767 gives
    // 10 and the small change to 32000 is dropped. Then -16384 on the y axis gives stick 10,-5,
    // since each stick event carries both axes. Consecutive moves merge into the last one, a key
    // that also sends text counts once, and a focus loss and regain in one batch cancel out.
    const Case cases[] = {
        {"escape", {Key(main, SDLK_ESCAPE)}, "key 27;"},
        {"other keys come as text", {Key(main, SDLK_a), Text(main, "a")}, "key 97;"},
        {"latin-1 text", {Text(main, "\xC3\xA9Z")}, "key 233;key 90;"},
        {"right click", {Click(main, 100, 200, SDL_BUTTON_RIGHT)}, "down 100,200 b3;"},
        {"moves in a row collapse",
         {Motion(main, 1, 2), Motion(main, 3, 4), Click(main, 5, 6), Motion(main, 7, 8)},
         "move 3,4;down 5,6 b1;move 7,8;"},
        {"close once", {WindowEvent(main, SDL_WINDOWEVENT_CLOSE), SDL_Event{SDL_QUIT}}, "close;"},
        {"focus lost", {WindowEvent(main, SDL_WINDOWEVENT_FOCUS_LOST)}, "focuslost;"},
        {"focus back", {WindowEvent(main, SDL_WINDOWEVENT_FOCUS_GAINED)}, "focusgained;"},
        {"a flicker of focus is nothing",
         {WindowEvent(main, SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(main, SDL_WINDOWEVENT_FOCUS_GAINED)},
         ""},
        {"minimised counts as gone", {WindowEvent(main, SDL_WINDOWEVENT_MINIMIZED)}, "focuslost;"},
        {"hidden while SDL remakes it does not", {WindowEvent(main, SDL_WINDOWEVENT_HIDDEN)}, ""},
        {"restored", {WindowEvent(main, SDL_WINDOWEVENT_RESTORED)}, "focusgained;"},
        {"other windows' input",
         {Key(other, SDLK_ESCAPE), Click(other, 1, 1), WindowEvent(other, SDL_WINDOWEVENT_CLOSE),
          Finger(other, SDL_FINGERDOWN, 0.5f, 0.5f)},
         ""},
        {"the keys of keyboard play",
         {Key(main, SDLK_TAB), ShiftKey(main, SDLK_TAB), Key(main, SDLK_RETURN), Key(main, SDLK_KP_ENTER),
          Key(main, SDLK_LEFT), Key(main, SDLK_UP), Key(main, SDLK_RIGHT), Key(main, SDLK_DOWN),
          Text(main, " ")},
         "key 9;key 265;key 13;key 13;key 293;key 294;key 295;key 296;key 32;"},
        {"a finger put down, dragged and lifted",
         {Finger(main, SDL_FINGERDOWN, 0.5f, 0.25f), Finger(main, SDL_FINGERMOTION, 0.75f, 0.5f),
          Finger(main, SDL_FINGERUP, 0.75f, 0.5f)},
         "finger 400,150;drag 600,300;lift 600,300;"},
        {"a pad's buttons",
         {PadButtonDown(SDL_CONTROLLER_BUTTON_A), PadButtonDown(SDL_CONTROLLER_BUTTON_B),
          PadButtonDown(SDL_CONTROLLER_BUTTON_BACK), PadButtonDown(SDL_CONTROLLER_BUTTON_DPAD_UP),
          PadButtonDown(SDL_CONTROLLER_BUTTON_DPAD_DOWN), PadButtonDown(SDL_CONTROLLER_BUTTON_DPAD_LEFT),
          PadButtonDown(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), PadButtonDown(SDL_CONTROLLER_BUTTON_X)},
         "pad 1;pad 2;pad 3;pad 4;pad 5;pad 6;pad 7;"},
        {"the left stick, not the right one, and not a tremble",
         {PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767), PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 32000),
          PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 32767), PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -16384)},
         "stick 10,0;stick 10,-5;"},
    };
    for (const Case& c : cases) {
        for (const SDL_Event& e : c.events) Push(e);
        EXPECT_EQ(Describe(system.WaitForInput(0)), c.expected) << c.name;
    }

    // With the main window disabled, keyboard, mouse, touch and pad input are all dropped; only
    // SDL_QUIT still comes through, as a close.
    system.SetMainWindowEnabled(false);
    for (const SDL_Event& e :
         {Key(main, SDLK_ESCAPE), Text(main, "a"), Click(main, 5, 5), Motion(main, 1, 1),
          WindowEvent(main, SDL_WINDOWEVENT_CLOSE), Key(main, SDLK_TAB),
          PadButtonDown(SDL_CONTROLLER_BUTTON_A), Finger(main, SDL_FINGERDOWN, 0.5f, 0.5f)}) {
        Push(e);
    }
    EXPECT_EQ(Describe(system.WaitForInput(0)), "") << "disabled";
    Push(SDL_Event{SDL_QUIT});
    EXPECT_EQ(Describe(system.WaitForInput(0)), "close;") << "a quit request still counts when disabled";
}

// A small window gets the button let go and the wheel, as notches right and down; the main window gets
// neither.
TEST_F(SdlSystemTest, SmallWindowsGetTheReleasedButtonAndTheWheelAsNotchesRightAndDown) {
    SdlSystem system(WindowOptions{true});
    ASSERT_TRUE(system.OpenMainWindow("test"));
    FormContent content;
    content.width = 100, content.height = 80;
    FormWindow& form = system.Form("frmTest");
    form.SetContent(content);
    form.SetVisible(true);
    system.WaitForInput(0);
    const Uint32 main = system.MainWindowId();
    Uint32 small = 0;
    // The form's window is found by its title, which is the form's name, among ids 1 to 63.
    for (Uint32 id = 1; id < 64 && small == 0; ++id) {
        SDL_Window* window = SDL_GetWindowFromID(id);
        if (window && std::strcmp(SDL_GetWindowTitle(window), "frmTest") == 0) small = id;
    }
    ASSERT_NE(small, 0u);
    struct Case {
        const char* name;
        SDL_Event event;
        SDL_Keymod keys;
        std::string expected;
    };
    // Wheel notches become right and down counts. SDL's y = -1, towards the user, becomes down 1,
    // and y = 2 becomes down -2. A flipped wheel's sign is undone. With Shift held, a vertical
    // notch becomes a horizontal one, so y = -1 gives right 1.
    const Case cases[] = {
        {"released", Release(small, 5, 6), KMOD_NONE, "up 5,6 b1;"},
        {"towards the user", Wheel(small, 0, -1), KMOD_NONE, "wheel 0,1;"},
        {"away from the user", Wheel(small, 0, 2), KMOD_NONE, "wheel 0,-2;"},
        {"flipped", Wheel(small, 0, 1, SDL_MOUSEWHEEL_FLIPPED), KMOD_NONE, "wheel 0,1;"},
        {"sideways", Wheel(small, -1, 0), KMOD_NONE, "wheel -1,0;"},
        {"shift turns it sideways", Wheel(small, 0, -1), KMOD_LSHIFT, "wheel 1,0;"},
        {"main window's wheel", Wheel(main, 0, -1), KMOD_NONE, ""},
        {"main window's release", Release(main, 5, 6), KMOD_NONE, ""},
    };
    for (const Case& c : cases) {
        // The wheel event carries no modifier keys, so Shift is faked through SDL's modifier state
        // before the event is pushed.
        SDL_SetModState(c.keys);
        Push(c.event);
        const std::vector<InputEvent> events = system.WaitForInput(0);
        EXPECT_EQ(Describe(events), c.expected) << c.name;
        if (!events.empty()) {
            EXPECT_EQ(events[0].form, "frmTest") << c.name;
        }
    }
    SDL_SetModState(KMOD_NONE);
    Push(Wheel(small, 0, -1));
    const std::vector<InputEvent> wheel = system.WaitForInput(0);
    ASSERT_EQ(wheel.size(), 1u);
    // The wheel event reports the pointer position from the SDL event's mouseX and mouseY.
    EXPECT_EQ(wheel[0].x, 30);
    EXPECT_EQ(wheel[0].y, 40);
}

TEST_F(SdlSystemTest, MousePositionsAreFrameCoordinatesUnderLetterboxing) {
    struct Case {
        bool windowed;
        int windowWidth, windowHeight;  // 0: as opened
        std::vector<SDL_Event> (*events)(Uint32);
        std::string expected;
        bool wholeScaling = false;
    };
    // For example, at 1280 x 600 with scale 1 and 240-pixel bars, a click at x 340 is 340 - 240 =
    // 100 in the frame. Clicks at 100 and 1100 fall in the bars and are dropped, while a move at x
    // 10 is clamped to 0. At 400 x 300 the scale is 0.5, so 399, 299 maps to 798, 598.
    const Case cases[] = {
        // The dummy desktop is 1024 x 768: full screen scales by 1.28 without bars.
        {false, 0, 0,
         [](Uint32 w) {
             return std::vector{Click(w, 512, 384), Click(w, 1023, 767)};
         },
         "down 400,300 b1;down 799,599 b1;"},
        // 1280 x 600 keeps the scale at 1 with 240-pixel bars left and right.
        {true, 1280, 600,
         [](Uint32 w) {
             return std::vector{Click(w, 340, 50), Click(w, 100, 50), Click(w, 1100, 50), Motion(w, 10, 50)};
         },
         "down 100,50 b1;move 0,50;"},
        // 1920 x 1080 scales by 1.8 with 240-pixel bars left and right.
        {true, 1920, 1080,
         [](Uint32 w) {
             return std::vector{Click(w, 420, 90), Click(w, 1679, 1079)};
         },
         "down 100,50 b1;down 799,599 b1;"},
        // 800 x 1200 doubles nothing but adds 300-pixel bars above and below.
        {true, 800, 1200,
         [](Uint32 w) {
             return std::vector{Click(w, 400, 310), Click(w, 400, 200)};
         },
         "down 400,10 b1;"},
        // 1280 x 1000 with whole-number scaling keeps the scale at 1: the frame sits in the middle.
        {true, 1280, 1000,
         [](Uint32 w) {
             return std::vector{Click(w, 340, 250), Click(w, 1100, 250)};
         },
         "down 100,50 b1;", true},
        // A window smaller than the frame scales it down to fit all the same.
        {true, 400, 300,
         [](Uint32 w) {
             return std::vector{Click(w, 0, 0), Click(w, 399, 299)};
         },
         "down 0,0 b1;down 798,598 b1;", true},
    };
    for (const Case& c : cases) {
        SdlSystem system(WindowOptions{c.windowed, c.wholeScaling});
        ASSERT_TRUE(system.OpenMainWindow("test"));
        SDL_Window* window = SDL_GetWindowFromID(system.MainWindowId());
        if (c.windowWidth) SDL_SetWindowSize(window, c.windowWidth, c.windowHeight);
        // An 800 x 600 frame is presented before the clicks, so positions are mapped against that
        // frame size.
        system.PresentFrame(Frame(800, 600, 0x123456));
        system.WaitForInput(0);
        for (const SDL_Event& e : c.events(system.MainWindowId())) Push(e);
        EXPECT_EQ(Describe(system.WaitForInput(0)), c.expected) << c.windowWidth << "x" << c.windowHeight;
    }
}

TEST_F(SdlSystemTest, WindowKeysSwitchTheFullScreenAndTakeScreenshotsWithoutReachingTheGame) {
    const std::filesystem::path pictures = std::filesystem::path(::testing::TempDir()) / "pellavan_pictures";
    // The folder is emptied first, so exactly one picture after the keys means F12 wrote one.
    std::filesystem::remove_all(pictures);
    SdlSystem system(WindowOptions{true});
    ASSERT_TRUE(system.OpenMainWindow("test"));
    system.SetPicturesFolder(pictures.string());
    system.PresentFrame(Frame(800, 600, 0x00FF00));
    const Uint32 main = system.MainWindowId();
    SDL_Window* window = SDL_GetWindowFromID(main);
    auto fullScreen = [window] { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; };
    auto key = [main](SDL_Keycode code, Uint16 mod, bool repeat) {
        SDL_Event e = Key(main, code);
        e.key.keysym.mod = mod;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    };
    struct Case {
        const char* name;
        SDL_Event event;
        bool fullScreenAfter;
        const char* game = "";  // what reaches the game
    };
    // The cases run in order and the full-screen state carries over. F11 turns it on, a repeated
    // F11 leaves it on, and Alt+Enter turns it off. Only plain Enter reaches the game, as key 13,
    // and F12 takes a screenshot.
    const Case cases[] = {
        {"F11", key(SDLK_F11, KMOD_NONE, false), true},
        {"held F11 acts once", key(SDLK_F11, KMOD_NONE, true), true},
        {"Alt+Enter", key(SDLK_RETURN, KMOD_LALT, false), false},
        {"Enter alone is keyboard play's", key(SDLK_RETURN, KMOD_NONE, false), false, "key 13;"},
        {"F12", key(SDLK_F12, KMOD_NONE, false), false},
    };
    for (const Case& c : cases) {
        Push(c.event);
        EXPECT_EQ(Describe(system.WaitForInput(0)), c.game) << c.name;
        EXPECT_EQ(fullScreen(), c.fullScreenAfter) << c.name;
        EXPECT_EQ(system.FullScreen(), c.fullScreenAfter) << c.name;
    }
    // The one PNG must hold the green frame presented above, at its full 800 px width.
    std::vector<std::filesystem::path> shots;
    for (const auto& entry : std::filesystem::directory_iterator(pictures)) shots.push_back(entry.path());
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].extension(), ".png");
    SDL_Surface* loaded = IMG_Load(shots[0].c_str());
    ASSERT_TRUE(loaded) << IMG_GetError();
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_XRGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, 800);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(static_cast<const Uint32*>(shot->pixels)[0], shot->format, &r, &g, &b);
    EXPECT_EQ(g, 0xFF);
    SDL_FreeSurface(shot);
    // SaveScreenshot returns the path it wrote, which must differ from the first shot's.
    EXPECT_NE(system.SaveScreenshot(), shots[0].string()) << "a second shot does not overwrite the first";
}

TEST_F(SdlSystemTest, FormsOutliveTheSystemMembersSafely) {
    // The base class destroys the forms after SdlSystem's own members; their windows must still close
    // cleanly.
    auto system = std::make_unique<SdlSystem>(WindowOptions{true});
    FormContent content;
    content.width = 200, content.height = 80, content.bevelBorder = true;
    FormLabel label;
    label.text = "Loading Game...", label.width = 200, label.height = 40;
    content.labels.push_back(label);
    FormWindow& form = system->Form("Progress");
    form.SetContent(content);
    form.SetVisible(true);
    // A second SetContent with a new width must leave the form visible.
    content.width = 300;
    form.SetContent(content);
    EXPECT_TRUE(form.Visible());
    // The system is destroyed while the form's window is still shown.
    system.reset();
}

TEST_F(SdlSystemTest, PresentFrameKeepsTheLastFrame) {
    SdlSystem system(WindowOptions{false});
    Frame frame(800, 600, 0x00FF00);
    system.PresentFrame(frame);  // before the window opens: kept, shown once it does
    ASSERT_TRUE(system.OpenMainWindow("test"));
    // Changing a pixel and presenting again shows that LastFrame holds the latest frame presented.
    frame.pixels[5] = 0xABCDEF;
    system.PresentFrame(frame);
    EXPECT_EQ(system.LastFrame().At(5, 0), 0xABCDEFu);
    system.CloseMainWindow();
    EXPECT_FALSE(system.MainWindowOpen());
    // After closing, the window id reads 0.
    EXPECT_EQ(system.MainWindowId(), 0u);
}

TEST_F(SdlSystemTest, AMinimisedOrHiddenWindowDrawsNothingUntilItIsBack) {
    SdlSystem system(WindowOptions{true});
    ASSERT_TRUE(system.OpenMainWindow("test"));
    system.WaitForInput(0);
    const Uint32 main = system.MainWindowId();
    // Under the dummy driver the window has a plain surface, so its centre pixel shows what was
    // last drawn.
    SDL_Surface* shown = SDL_GetWindowSurface(SDL_GetWindowFromID(main));
    ASSERT_TRUE(shown);
    auto centre = [&] {
        // pitch / 4 is the row length in 32-bit pixels, and the mask drops the top byte.
        return static_cast<const uint32_t*>(shown->pixels)[shown->h / 2 * (shown->pitch / 4) + shown->w / 2] &
               0xFFFFFFu;
    };
    // For both ways of going away, a frame presented while away must not be drawn. On RESTORED,
    // the latest frame must be drawn, not the one shown before.
    for (Uint8 away : {Uint8(SDL_WINDOWEVENT_MINIMIZED), Uint8(SDL_WINDOWEVENT_HIDDEN)}) {
        system.PresentFrame(Frame(800, 600, 0x00FF00));
        Push(WindowEvent(main, away));
        system.WaitForInput(0);
        system.PresentFrame(Frame(800, 600, 0x0000FF));
        EXPECT_EQ(centre(), 0x00FF00u) << int(away);
        Push(WindowEvent(main, SDL_WINDOWEVENT_RESTORED));
        system.WaitForInput(0);
        EXPECT_EQ(centre(), 0x0000FFu) << "back, it shows the latest frame";
    }
}

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string, because the pointer getenv returns may not
        // survive a later setenv.
        if (const char* old = std::getenv(name)) old_ = old, hadOld_ = true;
        // A null value unsets the variable for the object's life.
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (hadOld_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    std::string old_;
    bool hadOld_ = false;
};

TEST_F(SdlSystemTest, TheDriverTheEnvironmentNamesIsADisplaySdlsOwnFallbackIsNot) {
    // SDL_VIDEODRIVER is unset for the whole test, so only each scope's own value counts.
    ScopedEnv named("SDL_VIDEODRIVER", nullptr);
    {
        ScopedEnv x11("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr);
        // With no X or Wayland display named and no driver named, there is no display, even though
        // SetUp hinted the dummy driver. A driver named in the environment counts only if SDL has
        // it.
        EXPECT_FALSE(SdlDisplayAvailable());
        ScopedEnv dummy("SDL_VIDEODRIVER", "dummy");
        EXPECT_TRUE(SdlDisplayAvailable());
        ScopedEnv missing("SDL_VIDEODRIVER", "nosuchdriver");
        EXPECT_FALSE(SdlDisplayAvailable());
    }
    ScopedEnv x11("DISPLAY", ":97");
    EXPECT_FALSE(SdlDisplayAvailable());  // no X server there: the dummy driver chosen in SetUp is no display
}

TEST_F(SdlSystemTest, OpenAddressHandsTheAddressToXdgOpenUntouched) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "fake_xdg_open";
    std::filesystem::create_directories(dir);
    const std::filesystem::path log = dir / "args.txt";
    std::filesystem::remove(log);
    {
        std::ofstream script(dir / "xdg-open");
        // The fake xdg-open writes its argument count and each argument, each followed by '|', to
        // a temporary file. It then renames the file, so the test never reads a half-written log.
        script << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > " << (dir / "args.tmp") << "\nmv "
               << (dir / "args.tmp") << " " << log << "\n";
    }
    std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
    // The fake's folder goes first on PATH, so it is found before any other xdg-open.
    const std::string path = dir.string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "");
    ScopedEnv env("PATH", path.c_str());

    SdlSystem system(WindowOptions{true});
    // The address holds a space, '&', '$(...)' and backticks. The expected log "1|address|" shows
    // that it arrived as one argument with none of these interpreted by a shell.
    const std::string address = "http://example.invalid/a b?x=1&y=$(id);`id`";
    system.OpenAddress(address);
    // The log is polled for up to 200 * 10 ms = 2 s.
    for (int i = 0; i < 200 && !std::filesystem::exists(log); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(log);
    std::string args((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(args, "1|" + address + "|");
}

// The id of the SDL window named `title`; 0 when there is none.
Uint32 WindowNamed(const char* title) {
    // SDL window ids are scanned from 1; ids with no window are skipped.
    for (Uint32 id = 1; id < 10000; ++id) {
        SDL_Window* window = SDL_GetWindowFromID(id);
        if (window && std::strcmp(SDL_GetWindowTitle(window), title) == 0) return id;
    }
    return 0;
}

// A visible form of the given name.
FormWindow& ShowForm(System& system, const std::string& name) {
    FormContent content;
    content.width = 300, content.height = 200;
    FormWindow& form = system.Form(name);
    form.SetContent(content);
    form.SetVisible(true);
    return form;
}

// A folder with the test's own choosers, the only ones on PATH while it lives.
class FakeChoosers {
  public:
    FakeChoosers()
        // Each test process has a folder of its own: ctest runs the tests of this file side by side.
        : dir_(std::filesystem::path(::testing::TempDir()) / ("fake_choosers." + std::to_string(getpid()))),
          path_("PATH", nullptr) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        setenv("PATH", dir_.c_str(), 1);
    }
    ~FakeChoosers() { std::filesystem::remove_all(dir_); }
    FakeChoosers(const FakeChoosers&) = delete;
    FakeChoosers& operator=(const FakeChoosers&) = delete;

    void Write(const std::string& name, const std::string& body) const {
        // Each script first changes into the fake folder, so files it names bare (started,
        // release, photo.jpg) live there.
        std::ofstream(dir_ / name) << "#!/bin/sh\ncd " << dir_ << "\n" << body;
        std::filesystem::permissions(dir_ / name, std::filesystem::perms::owner_all);
    }
    std::filesystem::path File(const std::string& name) const { return dir_ / name; }

  private:
    std::filesystem::path dir_;
    ScopedEnv path_;
};

bool Has(const std::vector<InputEvent>& events, Kind kind, const std::string& form) {
    for (const InputEvent& e : events)
        if (e.kind == kind && e.form == form) return true;
    return false;
}

// While the open-file dialog is open the game goes on: asking for it returns at once, input is waited for no
// longer than asked, and the window it belongs to takes no input, which is dropped rather than kept for
// later. The answer comes out of the loop, and then the window takes input again.
TEST_F(SdlSystemTest, TheOpenFileDialogHoldsUpNothingAndItsWindowTakesNoInputMeanwhile) {
    FakeChoosers choosers;
    std::ofstream(choosers.File("photo.jpg")) << "x";
    // It answers once the test lets it, or gives up after a while (so waiting for it fails, not hangs).
    choosers.Write(
        "zenity",
        ": > started\nfor i in $(/bin/seq 600); do [ -e release ] && break; /bin/sleep 0.05; done\n"
        "[ -e release ] && echo \"$PWD/photo.jpg\"\n");
    SdlSystem system(WindowOptions{true});
    ShowForm(system, "frmSelectPicture");
    ShowForm(system, "RoleModel");
    const Uint32 stage = WindowNamed("frmSelectPicture"), other = WindowNamed("RoleModel");
    ASSERT_NE(stage, 0u);
    ASSERT_NE(other, 0u);
    system.WaitForInput(0);

    std::vector<FileChoice> answers;
    const auto asked = std::chrono::steady_clock::now();
    system.ChooseFile("t", {{"Pictures", "*.jpg"}}, "frmSelectPicture",
                      [&answers](const FileChoice& choice) { answers.push_back(choice); });
    // release does not exist yet, so the fake cannot have answered. ChooseFile returning within a
    // second shows that it did not wait for the chooser.
    EXPECT_FALSE(std::filesystem::exists(choosers.File("release")));
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(1));
    // Waiting for "started", for up to 4 s, makes sure the chooser is running before any input is
    // sent.
    for (int i = 0; i < 400 && !std::filesystem::exists(choosers.File("started")); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));

    std::vector<InputEvent> meanwhile;
    // Each round clicks both windows. The asking window's click must never come out, the other
    // window's must, and neither wait may last a second.
    for (int round = 0; round < 3; ++round) {
        Push(Click(stage, 50, 50));
        Push(Click(other, 10, 10));
        const auto waited = std::chrono::steady_clock::now();
        for (const InputEvent& e : system.WaitForInput(0)) meanwhile.push_back(e);
        for (const InputEvent& e : system.WaitForInput(100)) meanwhile.push_back(e);
        EXPECT_LT(std::chrono::steady_clock::now() - waited, std::chrono::seconds(1));
    }
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(Has(meanwhile, Kind::MouseDown, "frmSelectPicture")) << Describe(meanwhile);
    EXPECT_TRUE(Has(meanwhile, Kind::MouseDown, "RoleModel")) << Describe(meanwhile);

    std::ofstream(choosers.File("release")) << "";
    std::vector<InputEvent> after;
    // A loaded machine may take a while to run the chooser's last lines: wait by the clock, not by rounds.
    const auto released = std::chrono::steady_clock::now();
    // The answer is delivered through WaitForInput, so it is called until the callback runs or 20
    // s pass.
    while (answers.empty() && std::chrono::steady_clock::now() - released < std::chrono::seconds(20))
        for (const InputEvent& e : system.WaitForInput(100)) after.push_back(e);
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_TRUE(answers[0].path);
    EXPECT_EQ(*answers[0].path, choosers.File("photo.jpg").string());
    EXPECT_FALSE(Has(after, Kind::MouseDown, "frmSelectPicture")) << "nothing of the wait comes out later";

    // Once answered, the asking window takes clicks again.
    Push(Click(stage, 50, 50));
    EXPECT_TRUE(Has(system.WaitForInput(0), Kind::MouseDown, "frmSelectPicture"));
}

// Where no desktop chooser can show its window, the game's own open-file window opens over the one that
// asked; its input is its own, and closing it is a cancel.
TEST_F(SdlSystemTest, WithoutADesktopChooserTheGamesOwnOpenFileWindowAnswers) {
    FakeChoosers choosers;
    // The fake zenity fails the way a chooser with no display does: it prints a warning and exits
    // 1. The system is expected to open its own frmOpenFile window instead.
    choosers.Write("zenity",
                   "echo '(zenity:9): Gtk-WARNING **: 10:00:00.000: cannot open display: :0' >&2\nexit 1\n");
    SdlSystem system(WindowOptions{true});
    ShowForm(system, "frmSelectPicture");
    std::vector<FileChoice> answers;
    system.ChooseFile("t", {{"Pictures", "*.jpg"}}, "frmSelectPicture",
                      [&answers](const FileChoice& choice) { answers.push_back(choice); });
    // The browser window is looked for between waits on input, for up to 100 rounds of 50 ms.
    for (int i = 0; i < 100 && WindowNamed("frmOpenFile") == 0; ++i) system.WaitForInput(50);
    const Uint32 browser = WindowNamed("frmOpenFile");
    ASSERT_NE(browser, 0u);
    EXPECT_TRUE(system.Form("frmOpenFile").Visible());

    // Neither a click on the browser nor one on the asking window reaches the game, and neither
    // gives an answer.
    Push(Click(browser, 5, 5));
    Push(Click(WindowNamed("frmSelectPicture"), 50, 50));
    const std::vector<InputEvent> events = system.WaitForInput(0);
    EXPECT_TRUE(events.empty()) << Describe(events);
    EXPECT_TRUE(answers.empty());

    // Closing the browser answers with no path and an empty problem text, which is a cancel, and
    // hides the form.
    Push(WindowEvent(browser, SDL_WINDOWEVENT_CLOSE));
    system.WaitForInput(0);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].path);
    EXPECT_EQ(answers[0].problem, "");
    EXPECT_FALSE(system.Form("frmOpenFile").Visible());
}

}  // namespace
}  // namespace pellavan
