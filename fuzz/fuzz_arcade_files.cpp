#include "fuzz_arcade_files.h"

// A play-area file, a cell list or a formations file, chosen by the first byte, then a shooter game built
// from them, started and ticked: no crash, no hang.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzGame& game = ArcadeGame();
    static const char* const kTargets[] = {"Info/shooter.txt", "Info/cells.txt", "Info/shooterdata.txt"};
    if (size == 0) return 0;
    const char* target = kTargets[data[0] % 3];
    game.Serve(target, data + 1, size - 1);
    auto subgame = BuildSubgame(game, "playareashooter");
    if (subgame) {
        subgame->TurnOn();
        for (const auto& child : subgame->Children().Snapshot()) SendTo(child, "startgame");
        game.services.timers.AdvanceTo(game.clock, game.clock.NowMs() + 600);
        subgame->TurnOff();
        subgame->Release(true);
    }
    game.Withdraw(target);
    game.Reset();
    return 0;
}
