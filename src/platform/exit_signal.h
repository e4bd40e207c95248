#pragma once

namespace pellavan {

// Raised by ExitGame: the main loop catches it and runs the exit steps with no game code on the stack.
// A fatal data error raises it too, without the orderly steps: the program just ends.
struct ExitSignal {
    bool orderly = true;
};

// The orderly way out; it never returns.
[[noreturn]] inline void ExitGame() {
    throw ExitSignal{};
}

}  // namespace pellavan
