#pragma once

namespace pellavan {

class GameContext;

// Raised by ExitGame: the main loop catches it and runs the exit steps with no game code on the stack.
// A fatal data error raises it too, without the orderly steps: the program just ends.
struct ExitSignal {
    bool orderly = true;
};

// The orderly way out; it never returns.
[[noreturn]] void ExitGame(GameContext& context);
// The steps of ExitGame, run by the main loop once the signal has unwound the game.
void RunExitSteps(GameContext& context);

}  // namespace pellavan
