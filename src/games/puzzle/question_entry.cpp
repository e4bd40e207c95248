/*
 * Reads the puzzle question list into the run's PuzzleRunState once, then answers sound lookups
 * from it. QuestionSoundFor returns "" until LoadPuzzleQuestions has run.
 */
#include "games/puzzle/question_entry.h"

#include "engine/engine_context.h"
#include "games/puzzle/puzzle_run_state.h"
#include "text/data_file_reader.h"
#include "text/game_files.h"
#include "text/string_functions.h"

namespace pellavan {

void LoadPuzzleQuestions(EngineContext& context) {
    auto& questions = PuzzleRunState::Of(context).questions;
    if (questions) return;
    // Emplacing before the file check marks the list as loaded even when the file is missing, so
    // later calls return early.
    questions.emplace();
    const std::string path = context.GamePath + kPuzzleQuestionsFile;
    if (!FileExists(context, path)) return;
    DataFileReader reader(context, path);
    std::string line;
    while (reader.Next(line)) {
        if (line.empty()) continue;
        const auto words = SplitWords(line, " ");
        // Short lines are warned about and skipped; words after the fourth are ignored.
        if (words.size() < 4) {
            reader.Warn("a question needs a puzzle name, a menu type, a question file and a sound");
            continue;
        }
        questions->push_back(QuestionEntry{words[0], words[1], words[2], words[3]});
    }
}

std::string QuestionSoundFor(const EngineContext& context, const std::string& puzzleState) {
    const PuzzleRunState* state = context.Extensions.Find<PuzzleRunState>();
    if (!state || !state->questions) return "";
    for (const QuestionEntry& entry : *state->questions) {
        // Exact, case-sensitive match; the first matching entry wins.
        if (entry.strPuzzleName == puzzleState) return entry.strSoundName;
    }
    return "";
}

}  // namespace pellavan
