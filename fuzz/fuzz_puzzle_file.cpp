#include "fuzz_puzzle_files.h"

// A puzzle file of any content: the puzzle loads or is refused, turns on, runs a few steps and goes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzGame& game = PuzzleGame();
    game.Serve("Info/board.txt", data, size);
    auto puzzle = pellavan::CreateGameObject(game.context, game.Path("\\Info\\puzzle.txt"), {});
    if (puzzle) {
        puzzle->TurnOn();
        std::string start = "startpuzzle";
        bool isValid = false;
        puzzle->HandleMessage(start, nullptr, false, isValid);
        game.services.timers.AdvanceTo(game.clock, game.clock.NowMs() + 500);
        puzzle->TurnOff();
        puzzle->Release(true);
    }
    game.Reset();
    return 0;
}
