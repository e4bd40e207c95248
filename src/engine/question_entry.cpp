/*
 * Loads the puzzle question table into the context once and looks up a puzzle's question sound in
 * it; until loading runs, every lookup gives an empty string.
 */
#include "engine/question_entry.h"

#include "engine/engine_context.h"
#include "text/data_file_reader.h"
#include "text/game_files.h"
#include "text/string_functions.h"

namespace pellavan {

void LoadPuzzleQuestions(EngineContext& context) {
    if (context.PuzzleQuestions) return;
    // The table is made before the file check, so a missing file still leaves an empty table and
    // later calls return at once.
    context.PuzzleQuestions.emplace();
    const std::string path = context.GamePath + kPuzzleQuestionsFile;
    if (!FileExists(context, path)) return;
    DataFileReader reader(context, path);
    std::string line;
    while (reader.Next(line)) {
        if (line.empty()) continue;
        const auto words = SplitWords(line, " ");
        if (words.size() < 4) {
            reader.Warn("a question needs a puzzle name, a menu type, a question file and a sound");
            continue;
        }
        context.PuzzleQuestions->push_back(QuestionEntry{words[0], words[1], words[2], words[3]});
    }
}

std::string QuestionSoundFor(const EngineContext& context, const std::string& puzzleState) {
    if (!context.PuzzleQuestions) return "";
    for (const QuestionEntry& entry : *context.PuzzleQuestions) {
        // The first entry with exactly this name, case included, wins.
        if (entry.strPuzzleName == puzzleState) return entry.strSoundName;
    }
    return "";
}

}  // namespace pellavan
