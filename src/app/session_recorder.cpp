/*
 * Writes the input of a real run to a file in the script language that ScriptParser reads, so the
 * session can be played back. Each event that passes the first filters writes a wait line for the
 * time since the last such event, then its own line if it has a script form. Touches become a
 * touch line, and a drag also becomes mouse moves and a click where the finger is lifted.
 */
#include "app/session_recorder.h"

#include <cmath>

#include "app/script.h"
#include "shell/game_screen.h"

namespace pellavan {

bool SessionRecorder::Open(const std::string& path, int64_t startMs) {
    out_.open(path, std::ios::trunc);
    lastMs_ = startMs;
    // The header is a '#' line, which the parser skips on playback.
    if (out_) out_ << "# recorded session\n";
    return static_cast<bool>(out_);
}

void SessionRecorder::Record(const InputEvent& event, int64_t nowMs) {
    using Kind = InputEvent::Kind;
    if (!out_.is_open() || event.kind == Kind::None || event.kind == Kind::FocusLost ||
        event.kind == Kind::FocusGained)
        return;
    // Of the small windows only presses can be played back, as uiclick lines.
    if (!event.form.empty() && event.kind != InputEvent::Kind::MouseDown) return;
    // Events in the same millisecond get no wait line. lastMs_ also moves for events that write
    // nothing, so the waits still add up to the real time: events 40 ms apart give "wait 40".
    if (nowMs > lastMs_) out_ << "wait " << (nowMs - lastMs_) << '\n';
    lastMs_ = nowMs;
    // Coordinates are floored, so 12.7 becomes 12 and -0.5 becomes -1.
    const auto x = static_cast<long long>(std::floor(event.x));
    const auto y = static_cast<long long>(std::floor(event.y));
    switch (event.kind) {
        case InputEvent::Kind::MouseMove:
            out_ << "move " << x << ' ' << y << '\n';
            break;
        case InputEvent::Kind::MouseDown:
            if (!event.form.empty()) out_ << "ui";
            // On a small window this writes "uiclick FORM X Y"; anywhere else it writes "click X
            // Y".
            out_ << "click " << (event.form.empty() ? "" : event.form + " ") << x << ' ' << y << '\n';
            break;
        case InputEvent::Kind::KeyPress:
            if (!KeyWord(event.key).empty()) {
                out_ << "key " << KeyWord(event.key) << '\n';
            } else if (event.key > 0 && event.key < 256 && event.key != '\n' && event.key != '\r') {
                out_ << "key " << static_cast<char>(event.key) << '\n';
            }
            break;
        case InputEvent::Kind::Close:
            out_ << "close\n";
            break;
        case InputEvent::Kind::Pad:
            out_ << "pad " << PadWord(event.key) << '\n';
            break;
        case InputEvent::Kind::TouchDown:
            touchX_ = event.x, touchY_ = event.y, dragged_ = false;
            out_ << "touch " << x << ' ' << y << '\n';
            break;
        // A finger's drag is played back as the mouse's moves and the click its lifting makes.
        case InputEvent::Kind::TouchMove:
            // Once the finger has gone kDragDistance from where it went down, the touch counts as
            // a drag until it is lifted.
            if (std::hypot(event.x - touchX_, event.y - touchY_) >= GameScreen::kDragDistance)
                dragged_ = true;
            out_ << "move " << x << ' ' << y << '\n';
            break;
        case InputEvent::Kind::TouchUp:
            // A drag ends in a click at the lifting point; a plain tap needs nothing more, because
            // its touch line has already been written.
            if (dragged_) out_ << "click " << x << ' ' << y << '\n';
            dragged_ = false;
            break;
        case InputEvent::Kind::PadStick:
        case InputEvent::Kind::None:
        case InputEvent::Kind::MouseUp:
        case InputEvent::Kind::Wheel:
        case InputEvent::Kind::FocusLost:
        case InputEvent::Kind::FocusGained:
            break;
    }
    out_.flush();  // a session that ends abruptly keeps what was played
}

}  // namespace pellavan
