/*
 * Writes the small board once, then builds the puzzle of Info/puzzle.txt on each run, turns it on
 * and reads the input as 3-byte records. The op byte modulo 5 chooses a timer step, a click, a
 * hover, a message or a fresh TurnOn. Its bits 3 and up choose the tool whose name prefixes the
 * mouse event.
 */
#include "fuzz_puzzle_files.h"

// A running puzzle driven by the input: steps, clicks and moves with any tool, and its messages, in any
// order. No crash, no hang.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzGame& game = *[] {
        FuzzGame* made = &PuzzleGame();
        // The board is fixed, so it is written to the disk only once rather than served.
        made->Write("Info/board.txt", SmallBoard());
        return made;
    }();
    static const char* const kTools[] = {
        "hand", "medicalbook",      "lpipecursor", "spipecursor", "goalcursor", "redfiltercursor",
        "",     "bluefactorycursor"};
    static const char* const kMessages[] = {"startpuzzle", "stoppuzzle", "resetpuzzle", "showobj_x"};
    auto puzzle = pellavan::CreateGameObject(game.context, game.Path("\\Info\\puzzle.txt"), {});
    if (!puzzle) return 0;
    puzzle->TurnOn();
    // There is no selector byte here, so records start at 0 and any last one or two bytes are
    // ignored.
    for (size_t at = 0; at + 2 < size; at += 3) {
        const uint8_t op = data[at];
        const auto x = static_cast<int16_t>(data[at + 1] * 4 - 100);
        const auto y = static_cast<int16_t>(data[at + 2] * 3 - 100);
        // Bits 3 to 5 pick the tool: op 0x29 gives 5, "redfiltercursor", and op % 5 = 1, a click.
        // The empty entry sends a bare "mouseclick" or "mouseover".
        const std::string tool = kTools[(op >> 3) % 8];
        switch (op % 5) {
            case 0:
                game.services.timers.AdvanceTo(game.clock, game.clock.NowMs() + data[at + 1] * 4);
                break;
            case 1:
                puzzle->UpdateGameObject(x, y, tool + "mouseclick");
                break;
            case 2:
                puzzle->UpdateGameObject(x, y, tool + "mouseover");
                break;
            case 3: {
                // The message is picked by the x byte modulo 4.
                std::string message = kMessages[data[at + 1] % 4];
                bool isValid = false;
                puzzle->HandleMessage(message, nullptr, false, isValid);
                break;
            }
            default:
                puzzle->TurnOn();
                break;
        }
    }
    // Every run ends by releasing the puzzle, so each run builds it anew from the files.
    puzzle->TurnOff();
    puzzle->Release(true);
    game.Reset();
    return 0;
}
