#include "app/game_runner.h"

#include <chrono>
#include <iostream>
#include <optional>
#include <thread>

#include "app/game_session.h"
#include "app/screen_watch.h"
#include "app/script_feed.h"
#include "app/script_runner.h"
#include "app/session_recorder.h"
#include "app/sound_service.h"
#include "app/window_input.h"
#include "platform/bring_forward.h"
#include "platform/exit_signal.h"
#include "platform/headless_system.h"
#include "platform/instance_lock.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/stop_signals.h"
#include "platform/user_data_folder.h"
#include "text/game_files.h"

namespace pellavan {

namespace {

int ScriptFailure(const std::string& script, const ScriptError& error) {
    ReportScriptError(script, error);
    return kExitUsage;
}

// Input of a start-up window goes to it while it is shown.
void DispatchToForm(const InputEvent& event, GameContext& context) {
    DialogForm* form = context.Forms.Find(event.form);
    if (!form || !form->Visible()) return;
    const int x = static_cast<int>(event.x), y = static_cast<int>(event.y);
    switch (event.kind) {
        case InputEvent::Kind::MouseDown:
            form->MouseDown(x, y);
            break;
        case InputEvent::Kind::MouseUp:
            form->MouseUp(x, y);
            break;
        case InputEvent::Kind::MouseMove:
            form->MouseMove(x, y);
            break;
        case InputEvent::Kind::Wheel:
            form->Wheel(event.wheelRight, event.wheelDown);
            break;
        case InputEvent::Kind::Close:
            form->SystemClose();
            break;
        default:
            break;
    }
}

void Dispatch(const InputEvent& event, GameSession& session) {
    if (!event.form.empty()) {
        DispatchToForm(event, session.Context());
        return;
    }
    GameScreen& screen = session.Screen();
    // Before the game the main window is not there to take input; a stop signal ends the program.
    if (!session.GameStarted()) {
        if (event.kind == InputEvent::Kind::Close) EndBeforeGame();
        return;
    }
    switch (event.kind) {
        case InputEvent::Kind::KeyPress:
            screen.KeyPress(event.key);
            break;
        case InputEvent::Kind::MouseDown:
            screen.MouseDown(event.button, event.x, event.y);
            break;
        case InputEvent::Kind::MouseMove:
            screen.MouseMove(event.x, event.y);
            break;
        case InputEvent::Kind::Close:
            screen.Unload();
            break;
        case InputEvent::Kind::Pad:
            screen.Pad(static_cast<PadButton>(event.key));
            break;
        case InputEvent::Kind::PadStick:
            screen.PadStick(event.x, event.y);
            break;
        case InputEvent::Kind::TouchDown:
            screen.TouchDown(event.x, event.y);
            break;
        case InputEvent::Kind::TouchMove:
            screen.TouchMove(event.x, event.y);
            break;
        case InputEvent::Kind::TouchUp:
            screen.TouchUp(event.x, event.y);
            break;
        case InputEvent::Kind::None:
        case InputEvent::Kind::MouseUp:
        case InputEvent::Kind::Wheel:
        case InputEvent::Kind::FocusLost:
        case InputEvent::Kind::FocusGained:
            break;
    }
}

// A second start: says so, then brings forward whatever the running game shows, and fails.
int AlreadyRunning(const std::string& gamePath, pid_t holder) {
    std::cerr << "pellavan: the game in " << gamePath << " is already running\n";
    CreateSdlSystem(WindowOptions{})
        ->ShowMessageBox("Pellavan", "Another version of Pellavan is already running", MessageBoxButtons::Ok);
    AskToBringForward(holder);
    return kExitFailure;
}

// How often a real run looks for the next line of a script that comes through a pipe.
constexpr int64_t kLineCheckMs = 20;
// How long a headless run with --watch waits for its next line before it looks at the files again.
constexpr int kWatchPollMs = 50;

// The input event a script line stands for, if it is one.
std::optional<InputEvent> AsInput(const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
        case Kind::Move:
            return InputEvent{InputEvent::Kind::MouseMove, double(command.x), double(command.y), 0, 0};
        case Kind::Click:
            return InputEvent{InputEvent::Kind::MouseDown, double(command.x), double(command.y), 0, 1};
        case Kind::Key:
            return InputEvent{InputEvent::Kind::KeyPress, 0, 0, command.key, 0};
        case Kind::Pad:
            return InputEvent{InputEvent::Kind::Pad, 0, 0, command.key, 0};
        case Kind::Touch:
            // A tap: the finger lifted where it was put down does nothing more.
            return InputEvent{InputEvent::Kind::TouchDown, double(command.x), double(command.y), 0, 0};
        case Kind::Close:
            return InputEvent{InputEvent::Kind::Close, 0, 0, 0, 0};
        default:
            return std::nullopt;
    }
}

// The orderly exit, once the game code that asked for it has returned.
int EndOfGame(GameSession& session) {
    std::cout.flush();
    session.Finish();
    return kExitOk;
}

// A fatal data error has shown its message and just ends; the start windows' close ends without a failure.
int EndOfAbort(const ExitSignal& signal) {
    std::cout.flush();
    return signal.beforeGame ? kExitOk : kExitFailure;
}

}  // namespace

int RunHeadless(const Options& options, const std::string& gamePath) {
    const auto script = ScriptFeed::Open(options.script);
    if (!script) return kExitUsage;
    HeadlessSystem system(std::cout);
    VirtualClock clock;
    SoundService sound(clock, false);
    system.SetBeepSound([&sound] { sound.Beep(); });
    GameSession session(system, clock, sound.Engine(), options, gamePath);
    auto waitFor = [&](int64_t ms) { session.Timers().AdvanceTo(clock, clock.NowMs() + ms); };
    WatchStopSignals();
    std::optional<ScreenWatch> watch;
    if (options.watch) watch.emplace(session);
    try {
        session.Start();
        for (;;) {
            if (session.ExitRequested()) return EndOfGame(session);
            if (watch) watch->Poll();
            // What a command printed is out before the next line is waited for, so a driver can read it.
            std::cout.flush();
            ScriptCommand command;
            ScriptError error;
            const ScriptFeed::Status status = StopSignalled()
                                                  ? ScriptFeed::Status::Stopped
                                                  : script->Next(command, error, watch ? kWatchPollMs : -1);
            if (status == ScriptFeed::Status::End) break;
            if (status == ScriptFeed::Status::NotYet) continue;
            if (status == ScriptFeed::Status::Error) return ScriptFailure(options.script, error);
            if (status == ScriptFeed::Status::Stopped) {
                Dispatch(InputEvent{InputEvent::Kind::Close}, session);
                continue;  // the close asked for the exit
            }
            const std::string failure = RunScriptCommand(command, session, std::cout, waitFor);
            if (!failure.empty()) return ScriptFailure(options.script, {command.line, failure});
        }
    } catch (const ExitSignal& signal) {
        return EndOfAbort(signal);
    }
    // The end of the script ends the run as a killed process would: no exit steps, the marker stays.
    std::cout.flush();
    return kExitOk;
}

int RunInteractive(const Options& options, const std::string& gamePath) {
    WatchStopSignals();
    if (!SdlDisplayAvailable()) {
        std::cerr << "pellavan: no display to open the game window on; use --headless --script FILE\n";
        return kExitFailure;
    }
    std::unique_ptr<ScriptFeed> script;
    if (!options.script.empty()) {
        script = ScriptFeed::Open(options.script);
        if (!script) return kExitUsage;
    }
    WatchBringForwardRequests();  // before the lock names this run, so no request can end it
    InstanceLock lock;
    const InstanceLock::Result locked = lock.Acquire(WritesFolder(gamePath) + "/pellavan.lock");
    if (locked == InstanceLock::Result::Held) return AlreadyRunning(gamePath, lock.Holder());
    auto system = CreateSdlSystem(WindowOptions{options.windowed, options.wholeScaling});
    auto realClock = CreateSdlClock();
    PausableClock gameClock(*realClock);
    SoundService sound(gameClock, true);
    GameSession session(*system, gameClock, sound.Engine(), options, gamePath);
    WindowInput input(session, gameClock, *realClock, sound, options.doubleClickMs,
                      [&session](const InputEvent& event) { Dispatch(event, session); });
    if (!sound.NoDeviceReason().empty()) {
        session.Context().log.Diagnostic("no audio device (" + sound.NoDeviceReason() +
                                         "); the game runs without sound");
    } else {
        system->SetBeepSound([&sound] { sound.Beep(); });
    }
    if (locked == InstanceLock::Result::Unwritable) PlayWithoutSaving(session.Context(), lock.Problem());
    SessionRecorder recorder;
    if (!options.record.empty() && !recorder.Open(options.record, gameClock.NowMs())) {
        std::cerr << "pellavan: cannot write " << options.record << '\n';
        return kExitUsage;
    }
    std::optional<ScreenWatch> watch;
    if (options.watch) watch.emplace(session);
    bool awaitingLine = false;  // the script's next line has not arrived yet
    int64_t resumeAt = 0;       // a script `wait` lets the game run in real time until then
    auto waitFor = [&](int64_t ms) { resumeAt = gameClock.NowMs() + ms; };
    // A black window that nothing can leave is no game: say so and end, the saved game untouched.
    auto cannotStart = [&] {
        if (!session.TakeGameStarted() || session.HasFirstScreen()) return false;
        // A close or stop signal that came during start-up still ends in order.
        for (const auto& event : system->WaitForInput(0)) {
            Dispatch(event, session);
            if (session.ExitRequested()) return false;
        }
        system->ShowMessageBox("Pellavan", "The game cannot start: it has no first screen \"introscreen\".",
                               MessageBoxButtons::Ok);
        return true;
    };
    // After game code has had control: the orderly exit it asked for, or a start with nothing to show.
    auto endNow = [&]() -> std::optional<int> {
        if (session.ExitRequested()) return EndOfGame(session);
        if (cannotStart()) return kExitFailure;
        if (session.ExitRequested()) return EndOfGame(session);
        return std::nullopt;
    };
    try {
        session.Start();
        if (auto end = endNow()) return *end;
        for (;;) {
            const int64_t now = gameClock.NowMs();
            int64_t timeout = 100;
            if (auto due = session.Timers().NextDue()) timeout = std::clamp<int64_t>(*due - now, 0, timeout);
            // Standard input is looked at again soon while the script waits for its next line.
            if (awaitingLine)
                timeout = std::min(timeout, kLineCheckMs);
            else if (script)
                timeout = std::clamp<int64_t>(resumeAt - now, 0, timeout);
            for (const auto& event : system->WaitForInput(timeout)) {
                recorder.Record(event, gameClock.NowMs());
                input.Deliver(event);
                if (auto end = endNow()) return *end;
            }
            session.Timers().FireDue();
            if (session.ExitRequested()) return EndOfGame(session);
            if (watch) watch->Poll();
            input.NoteScreen();
            awaitingLine = false;
            while (script && gameClock.NowMs() >= resumeAt) {
                std::cout.flush();
                ScriptCommand command;
                ScriptError error;
                const ScriptFeed::Status status = script->Next(command, error, 0);
                // The end of the script ends the run once its last wait is over.
                if (status == ScriptFeed::Status::End) return kExitOk;
                if (status == ScriptFeed::Status::Error) return ScriptFailure(options.script, error);
                if (status != ScriptFeed::Status::Command) {
                    awaitingLine = true;
                    break;
                }
                // Scripted input takes the path of real input, so a recording of a replay replays too.
                if (auto scripted = AsInput(command)) {
                    recorder.Record(*scripted, gameClock.NowMs());
                    input.Deliver(*scripted);
                    if (auto end = endNow()) return *end;
                    continue;
                }
                const std::string failure = RunScriptCommand(command, session, std::cout, waitFor);
                if (session.ExitRequested()) return EndOfGame(session);
                if (!failure.empty()) return ScriptFailure(options.script, {command.line, failure});
                if (auto end = endNow()) return *end;
            }
        }
    } catch (const ExitSignal& signal) {
        return EndOfAbort(signal);
    }
}

}  // namespace pellavan
