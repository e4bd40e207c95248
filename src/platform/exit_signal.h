#pragma once

namespace pellavan {

// Raised by ExitGame: the main loop catches it and runs the exit steps with no game code on the stack.
// A fatal data error raises it too, without the orderly steps: the program just ends.
struct ExitSignal {
    bool orderly = true;
    // The player ended the program before the game started: no exit steps, and no failure either.
    bool beforeGame = false;
};

// The orderly way out; it never returns.
[[noreturn]] inline void ExitGame() {
    throw ExitSignal{};
}

// Ends the program from the start-up windows, where there is no game to end in order.
[[noreturn]] inline void EndBeforeGame() {
    throw ExitSignal{false, true};
}

}  // namespace pellavan
