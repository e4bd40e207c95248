/*
 * Builds one of three arcade play-area subgames, picked by data[0] % 3, and turns it on. The rest
 * of the input is read as 3-byte records: an op byte and two coordinate bytes. Each record
 * advances the timers, clicks, hovers, sends a two-word message, turns the area on again or
 * restarts the game.
 */
#include "fuzz_arcade_files.h"
#include "games/arcade/play_area_object.h"

// A running play area, chosen by the first byte, driven by the rest: ticks, clicks, moves, messages and
// new games in any order. No crash, no hang.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzGame& game = ArcadeGame();
    static const char* const kKinds[] = {"playareabobbler", "playareablinker", "playareashooter"};
    static const char* const kWords[] = {"startgame",    "stopgame", "replaygame", "restartgame", "select",
                                         "acceptedcell", "cell2-a",  "shot1",      "-",           "reset"};
    if (size == 0) return 0;
    auto subgame = BuildSubgame(game, kKinds[data[0] % 3]);
    if (!subgame) return 0;
    subgame->TurnOn();
    const auto children = subgame->Children().Snapshot();
    // The play area is taken to be the subgame's first child; with no children there is nothing to
    // drive.
    if (children.empty()) return 0;
    const auto area = children.front();
    // A trailing record shorter than three bytes is ignored: for size 8, records start at 1 and 4
    // only.
    for (size_t at = 1; at + 2 < size; at += 3) {
        const uint8_t op = data[at];
        // x spans -100..920 and y spans -100..665; for example, byte 25 gives x 0.
        const auto x = static_cast<int16_t>(data[at + 1] * 4 - 100);
        const auto y = static_cast<int16_t>(data[at + 2] * 3 - 100);
        switch (op % 6) {
            case 0:
                // Time moves forward by 0 to 1020 ms, taken from the x byte.
                game.services.timers.AdvanceTo(game.clock, game.clock.NowMs() + data[at + 1] * 4);
                break;
            case 1:
                area->UpdateGameObject(x, y, "mouseclick");
                break;
            case 2:
                area->UpdateGameObject(x, y, "mouseover");
                break;
            case 3:
                // The two words are joined without a space: bytes 0 and 5 give
                // "startgameacceptedcell".
                SendTo(area, std::string(kWords[data[at + 1] % 10]) + kWords[data[at + 2] % 10]);
                break;
            case 4:
                area->TurnOn();
                break;
            default:
                SendTo(area, "startgame");
                break;
        }
    }
    subgame->TurnOff();
    subgame->Release(true);
    game.Reset();
    return 0;
}
