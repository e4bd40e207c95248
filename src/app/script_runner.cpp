/*
 * Carries out one parsed ScriptCommand against a GameSession. Input commands go to the GameScreen,
 * send goes to the logic layer, dump and shot write out state, reload goes through the session's
 * reloader, and ui and uiclick act on a named dialog form. Waiting is left to the caller's
 * waitFor. Failures the code detects come back as error text.
 */
#include "app/script_runner.h"

#include <ostream>

#include "app/dump_writer.h"
#include "app/game_session.h"
#include "logic/game_logic_layer.h"
#include "platform/exit_signal.h"
#include "platform/sdl/sdl_platform.h"

namespace pellavan {

std::string RunScriptCommand(const ScriptCommand& command, GameSession& session, std::ostream& out,
                             const std::function<void(int64_t)>& waitFor) {
    GameScreen& screen = session.Screen();
    GameContext& context = session.Context();
    using Kind = ScriptCommand::Kind;
    // Before the game the main window is not there: its input goes nowhere and its close ends the program.
    if (!session.GameStarted()) {
        if (command.kind == Kind::Close) EndBeforeGame();
        // Input sent before the game starts is dropped and counts as success, so a script does not
        // fail on it.
        if (command.kind == Kind::Move || command.kind == Kind::Click || command.kind == Kind::Key ||
            command.kind == Kind::Pad || command.kind == Kind::Touch)
            return "";
    }
    switch (command.kind) {
        case Kind::Wait:
            waitFor(command.ms);
            break;
        case Kind::Move:
            screen.MouseMove(command.x, command.y);
            break;
        case Kind::Click:
            // Only the press of button 1 is sent, with no release, unlike uiclick and touch.
            screen.MouseDown(1, command.x, command.y);
            break;
        case Kind::Key:
            screen.KeyPress(command.key);
            break;
        case Kind::Pad:
            screen.Pad(static_cast<PadButton>(command.key));
            break;
        case Kind::Touch:
            // A tap: the finger put down and lifted at one point.
            screen.TouchDown(command.x, command.y);
            screen.TouchUp(command.x, command.y);
            break;
        case Kind::Close:
            screen.Unload();
            break;
        case Kind::Send:
            // Send does nothing when the context has no logic layer; isValid is not read
            // afterwards, so a message nobody accepts gives no error text.
            if (auto layer = context.TheLogicLayer) {
                std::string message = command.text;
                bool isValid = false;
                layer->HandleMessage(message, nullptr, false, isValid);
            }
            break;
        case Kind::Dump:
            WriteDump(context, out);
            break;
        case Kind::Reload:
            session.Reloader().Reload();
            break;
        case Kind::Shot: {
            std::string error;
            // The saved image is the last frame drawn; a failed save returns the error text from
            // SaveFrameImage.
            if (!SaveFrameImage(context.system.LastFrame(), command.text, error)) return error;
            break;
        }
        case Kind::Ui:
        case Kind::UiClick: {
            DialogForm* form = context.Forms.Find(command.text);
            // A form that cannot be found is reported before a hidden one.
            if (!form) return "no window '" + command.text + "' to act on";
            if (!form->Visible()) return "window " + form->Name() + " is not shown";
            if (command.kind == Kind::UiClick) {
                // A click: the button pressed and let go again at one point.
                form->MouseDown(command.x, command.y);
                form->MouseUp(command.x, command.y);
                break;
            }
            // For ui, the form's own answer is returned as it is: "" or an error text.
            return form->Ui(command.control, command.arg);
        }
    }
    return "";
}

}  // namespace pellavan
