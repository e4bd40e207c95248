#pragma once

namespace pellavan {

// An abort: a fatal data error, whose message has been shown, ends the program without the exit steps.
// The orderly exit is no exception; it is the context's ExitRequested.
struct ExitSignal {
    // The player ended the program before the game started: no failure.
    bool beforeGame = false;
};

// Ends the program from the start-up windows, where there is no game to end in order.
[[noreturn]] inline void EndBeforeGame() {
    throw ExitSignal{true};
}

}  // namespace pellavan
