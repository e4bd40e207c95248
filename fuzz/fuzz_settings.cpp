#include "fuzz_game.h"
#include "logic/help_flags.h"
#include "shell/settings.h"

// Every settings file the prompt and the logic layer read, each holding the input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzGame& game = *new FuzzGame;
    for (const char* file : {"DifficultyLevel.txt", "personalize.txt", "GraphicsMode.txt", "GameMode.txt",
                             "HelpSys.txt", "GameRunning.txt"})
        game.Serve(file, data, size);
    pellavan::LoadPromptSettings(game.context);
    pellavan::ReadHelpFlags(game.context);
    pellavan::RunMarkerSaysRunning(game.context);
    game.Reset();
    return 0;
}
