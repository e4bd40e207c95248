#pragma once
#include <memory>
#include <string>

#include "engine/object_extensions.h"

namespace pellavan {

class EngineContext;
class GameObject;
class PuzzlePieceMemento;

// The puzzle record an object carries as a piece of the pipe puzzle. Its layers lie over all the piece
// drew, each a frame of the piece's own picture: without them a goal and what a light has collected
// cannot be seen.
class PieceRecord : public ObjectExtension {
  public:
    std::shared_ptr<PuzzlePieceMemento> info;

    void ForEachOverlayFrame(const std::function<void(const std::string& frame)>& draw) const override;
};

// The object's own puzzle record, or nothing when it is no piece.
std::shared_ptr<PuzzlePieceMemento> PuzzlePieceInfo(const GameObject& object);
// Gives the object a record of its own copied from `info`, so the puzzle's initial records never change
// with it; the piece type it was given first stays. Nothing drops the record.
void SetPuzzlePieceInfo(GameObject& object, const std::shared_ptr<PuzzlePieceMemento>& info);
// "<puzzlestate>" in a sound statement asks the question of a piece's puzzle state, when the question list
// names one; on any other object it does nothing. True when the word was one of these.
bool TakePuzzleSoundWord(EngineContext& context, GameObject& object, const std::string& sound);

}  // namespace pellavan
