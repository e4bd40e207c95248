/*
 * Serves one input as five start-up lists at once and loads each through its own loader. It then
 * releases and clears every registry, so the next run starts from empty lists.
 */
#include "fuzz_game.h"
#include "games/puzzle/puzzle_run_state.h"
#include "games/puzzle/question_entry.h"
#include "media/graphics/picture_reference.h"
#include "shell/global_registries.h"

// The global sound, script, picture and object lists and the puzzle questions read at start-up; one input
// serves them all.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzGame& game = *[] {
        auto* g = new FuzzGame;
        // A header with no data or children, so object lists that name \Info\obj.txt have
        // something they can build.
        g->Write("Info/obj.txt", "button\nobj\n0\n0\n0\n0\nnothing\nnothing\n\n");
        // FuzzGame does not create GlobalPictures, so it is made here before LoadGlobalPictures
        // takes it by reference.
        g->context.GlobalPictures.emplace();
        return g;
    }();
    for (const char* list :
         {"Info/globalsoundstates.txt", "Info/globalscriptstates.txt", "Info/globalpictures.txt",
          "Info/globalgameobjects.txt", "Info/GlobalReferences/puzzlequestions.txt"})
        game.Serve(list, data, size);
    pellavan::LoadGlobalSoundStates(game.context);
    pellavan::LoadGlobalScriptStates(game.context);
    pellavan::LoadGlobalPictures(game.context, nullptr, *game.context.GlobalPictures);
    pellavan::LoadGlobalGameObjects(game.context);
    pellavan::LoadPuzzleQuestions(game.context);
    // The flag is true only while the global objects are released.
    game.context.ReleasingGlobals = true;
    // The loop walks a snapshot, and the registry itself is emptied afterwards by Clear.
    for (const auto& object : game.context.GlobalObjects->Snapshot()) object->Release(true);
    game.context.ReleasingGlobals = false;
    game.context.GlobalObjects->Clear();
    game.context.GlobalSoundStates->Clear();
    game.context.GlobalScriptStates->Clear();
    game.context.GlobalPictures->Clear();
    // The questions are held in the puzzle run state rather than in a context registry, so they
    // are dropped separately.
    pellavan::PuzzleRunState::Of(game.context).questions.reset();
    game.Reset();
    return 0;
}
