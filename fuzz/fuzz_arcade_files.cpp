#include "fuzz_arcade_files.h"

// A play-area file, a cell list or a formations file, chosen by the first byte, then a shooter game built
// from them, started and ticked: no crash, no hang.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzGame& game = ArcadeGame();
    static const std::string kOriginals[][2] = {
        {"Info/shooter.txt", "Germs\n3\n1\n<CurrentDirectory>\\cells.txt\nx\nx\n"},
        {"Info/cells.txt",
         "\\Info\\game\\shipdata.txt\n\\Info\\game\\enemydata.txt\n\\Info\\game\\shotdata.txt\n"},
        {"Info/shooterdata.txt", "100 50 200 50 * 300 80 *"},
    };
    if (size == 0) return 0;
    const auto& target = kOriginals[data[0] % 3];
    game.Write(target[0], data + 1, size - 1);
    auto subgame = BuildSubgame(game, "playareashooter");
    if (subgame) {
        subgame->TurnOn();
        for (const auto& child : subgame->Children().Snapshot()) SendTo(child, "startgame");
        game.services.timers.AdvanceTo(game.clock, game.clock.NowMs() + 600);
        subgame->TurnOff();
        subgame->Release(true);
    }
    game.Write(target[0], target[1]);
    game.Reset();
    return 0;
}
