/*
 * Builds a throwaway game folder holding one 40-piece puzzle and times single simulation steps of
 * it in a headless game. PuzzleFolder writes the puzzle's text files and a 48 x 48 bitmap under a
 * fresh temporary folder, and removes it when destroyed. Sink is the first base of PuzzleRun, so
 * its stream and folder exist before HeadlessGame's constructor receives them. PuzzleRun creates
 * the puzzle object, turns it on and starts it, then tears down in reverse order. The benchmark
 * steps the puzzle and resets it, untimed, once the first piece has crossed the board.
 */
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/headless_game.h"
#include "engine/object_creation.h"
#include "games/puzzle/puzzle_object.h"
#include "shell/game_context.h"
#include "shell/graphics_setup.h"

namespace pellavan {
namespace {

// A puzzle of 40 pieces: eight light items on the left edge, one per row, heading right into four columns
// of pipes, blockers, factories and filters. Every piece is a 48 x 48 picture.
struct PuzzleFolder {
    std::string path;

    PuzzleFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pellavan-bench-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, which is why the pattern is a writable copy.
        path = ::mkdtemp(pattern.data());
        const std::string dir = "Info/GlobalReferences/puzzlepieces/";
        Write(dir + "piecedata.txt",
              "<CurrentDirectory>\\states.txt\n<CurrentDirectory>\\anim.txt\nnothing\nnothing\n");
        Write(dir + "states.txt", "default\nnothing\nshow\nnothing\nx\nx\n");
        Write(dir + "anim.txt",
              "<CurrentDirectory>\\piece.bmp\n<CurrentDirectory>\\frames.txt\nshow\n0\nnonloop\nnothing\nf\n"
              "statedone\n");
        Write(dir + "frames.txt", "f\nnothing\nstable\nstable\n0\n0\n48\n48\nx\n");
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 48, 48, 24, SDL_PIXELFORMAT_RGB24);
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x20, 0x80, 0xE0));
        SDL_SaveBMP(surface, (path + "/" + dir + "piece.bmp").c_str());
        SDL_FreeSurface(surface);
        Write("Info/puzzle.txt",
              "puzzle\nPuzzle1\n0\n0\n0\n0\n<CurrentDirectory>\\puzzledata.txt\nnothing\n\n");
        Write("Info/puzzledata.txt",
              "nothing\nnothing\nnothing\nnothing\nnothing\n<CurrentDirectory>\\board.txt\n");
        std::string board = "t\nt\n8\n12\nx\nx\n";
        const char* const kTypes[] = {"BlueBlocker", "redfactory", "redfilter", "gastoliquidpipe"};
        for (int row = 0; row < 8; ++row) {
            // Each row gets a light item at column 0 moving with vx 10, then four pieces at
            // columns 3, 5, 7 and 9; 8 rows of 5 records give the 40 pieces checked below.
            board += Record("light", 0, row, 10, "gas");
            // The type index rotates per row: row 1, k 0 gives (1 + 0) % 4 = 1, redfactory.
            for (int k = 0; k < 4; ++k) board += Record(kTypes[(row + k) % 4], 3 + 2 * k, row, 0, "x");
        }
        Write("Info/board.txt", board + "r\nendobjectdefinitions\n");
    }
    ~PuzzleFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    // Only type, vx, column, row and state vary between records; the other fields are the same for
    // every piece.
    static std::string Record(const std::string& type, int column, int row, int vx,
                              const std::string& state) {
        return "r\np\n" + type + "\n" + std::to_string(vx) + "\n0\n0\n0\n1\nFalse\n0\n0\n" +
               std::to_string(column) + "\n" + std::to_string(row) + "\n0\n" + state +
               "\nTrue\nx\na\na\nt\nx\nendlayers\nx\n";
    }
    void Write(const std::string& relative, const std::string& text) const {
        const auto full = std::filesystem::path(path) / relative;
        std::filesystem::create_directories(full.parent_path());
        // Binary mode keeps the newline characters exactly as written.
        std::ofstream(full, std::ios::binary) << text;
    }
};

struct Sink {
    std::ostringstream sink;
    PuzzleFolder folder;
};

struct PuzzleRun : Sink, HeadlessGame {
    GameObjectPtr object;

    // Sink is constructed first, so sink and folder.path are valid here.
    PuzzleRun() : HeadlessGame(sink, folder.path) {
        context.log.Mute();
        SetUpGraphics(context);
        // Puzzle.txt is named with backslashes, the way the game files above write their paths.
        object = CreateGameObject(context, context.GamePath + "\\Info\\puzzle.txt", {});
        object->TurnOn();
        Send("startpuzzle");
    }
    // The object is turned off and released before the graphics it was set up with.
    ~PuzzleRun() {
        object->TurnOff();
        object->Release(true);
        ReleaseGraphics(context);
    }
    void Send(const std::string& text) {
        std::string message = text;
        bool isValid = false;
        object->HandleMessage(message, nullptr, false, isValid);
    }
    // dynamic_cast on a reference throws std::bad_cast if the object is not a PuzzleObject.
    PuzzleObject& Puzzle() { return dynamic_cast<PuzzleObject&>(*object); }
};

// One simulation step of a 40-piece puzzle; the items are put back when they have crossed the board.
void BM_PuzzleStep40Pieces(benchmark::State& state) {
    PuzzleRun run;
    if (run.Puzzle().Pieces().size() != 40) state.SkipWithError("the puzzle did not load its 40 pieces");
    for (auto _ : state) {
        run.Puzzle().UpdateGameData();
        // Pausing keeps the reset message out of the measured step time.
        if (run.Puzzle().Pieces().front()->xpos() > 700) {
            state.PauseTiming();
            run.Send("resetpuzzle");
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PuzzleStep40Pieces);

}  // namespace
}  // namespace pellavan
