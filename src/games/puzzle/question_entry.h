#pragma once
#include <string>
#include <vector>

namespace pellavan {

class EngineContext;

// One line of the puzzle question list: a puzzle state and the question that goes with it.
struct QuestionEntry {
    std::string strPuzzleName;
    std::string strMenuType;
    std::string strQuestionFileName;
    std::string strSoundName;
};

// Where the list is read from, below the game folder.
inline constexpr const char* kPuzzleQuestionsFile = "\\Info\\GlobalReferences\\puzzlequestions.txt";

// Reads the question list the first time it is asked for; a missing file gives an empty list.
void LoadPuzzleQuestions(EngineContext& context);
// The global sound of the first entry for that puzzle state, or "" when there is none.
std::string QuestionSoundFor(const EngineContext& context, const std::string& puzzleState);

}  // namespace pellavan
