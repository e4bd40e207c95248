#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/context_extensions.h"
#include "engine/engine_context.h"
#include "games/puzzle/question_entry.h"

namespace pellavan {

class GameObject;

// What the puzzle game keeps for the whole run.
struct PuzzleRunState : ContextExtension {
    // The puzzle question list, read when a puzzle is first loaded.
    std::optional<std::vector<QuestionEntry>> questions;
    // The puzzle the puzzle update timer drives.
    std::weak_ptr<GameObject> current;

    static PuzzleRunState& Of(EngineContext& context) { return context.Extensions.Get<PuzzleRunState>(); }
};

}  // namespace pellavan
