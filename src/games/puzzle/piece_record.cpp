/*
 * Attaches puzzle records to game objects through their extensions, lists a record's layer frames
 * for drawing, and handles the "<puzzlestate>" sound word by playing the question for a piece's
 * state.
 */
#include "games/puzzle/piece_record.h"

#include "engine/engine_context.h"
#include "engine/game_object.h"
#include "engine/global_lookups.h"
#include "games/puzzle/puzzle_piece_memento.h"
#include "games/puzzle/question_entry.h"
#include "media/sound/sound_state.h"
#include "platform/text_compare.h"

namespace pellavan {

void PieceRecord::ForEachOverlayFrame(const std::function<void(const std::string& frame)>& draw) const {
    // Without a record there are no overlays.
    if (!info) return;
    for (const auto& entry : info->m_ptrLayers.Entries()) draw(entry.value.m_strName);
}

std::shared_ptr<PuzzlePieceMemento> PuzzlePieceInfo(const GameObject& object) {
    const PieceRecord* record = object.Extensions().Find<PieceRecord>();
    return record ? record->info : nullptr;
}

void SetPuzzlePieceInfo(GameObject& object, const std::shared_ptr<PuzzlePieceMemento>& info) {
    // A null record takes the record away from the object.
    if (!info) {
        object.Extensions().Remove<PieceRecord>();
        return;
    }
    // The object keeps or gets a memento of its own and info's values are copied into it, so later
    // changes to info do not reach the piece; the type it held before is then put back.
    std::shared_ptr<PuzzlePieceMemento>& own = object.Extensions().Get<PieceRecord>().info;
    if (!own) own = std::make_shared<PuzzlePieceMemento>();
    const std::string type = own->m_strType;
    info->CopyVal(*own);
    own->m_strType = type;
}

bool TakePuzzleSoundWord(EngineContext& context, GameObject& object, const std::string& sound) {
    if (!ContainsIgnoreCase(sound, "<puzzlestate>")) return false;
    const auto info = PuzzlePieceInfo(object);
    // True even when nothing plays, so the word counts as handled either way.
    if (!info) return true;
    const std::string question = QuestionSoundFor(context, info->m_strState);
    if (question.empty()) return true;
    if (auto state = GetGlobalSoundState(context, question)) state->PlaySound();
    return true;
}

}  // namespace pellavan
