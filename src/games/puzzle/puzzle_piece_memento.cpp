/*
 * Keeps a puzzle piece's layer list. Copying rebuilds the list without keys, adding refuses to
 * repeat the last layer's name, removing drops the first case-insensitive match, and listing joins
 * the names for display.
 */
#include "games/puzzle/puzzle_piece_memento.h"

#include "platform/text_compare.h"

namespace pellavan {

void PuzzlePieceMemento::CopyVal(PuzzlePieceMemento& destination) const {
    // Copying onto itself returns here, so the object's layers keep their keys.
    if (&destination == this) return;
    // The layers are rebuilt with empty keys before the whole-object assignment copies them keyed.
    // That copy is then replaced.
    KeyedList<variable> layers;
    for (const auto& entry : m_ptrLayers.Entries()) layers.Add("", entry.value);
    destination = *this;
    destination.m_ptrLayers = std::move(layers);
}

bool PuzzlePieceMemento::AddLayer(const std::string& name) {
    const auto& layers = m_ptrLayers.Entries();
    // Only the last layer is compared, ignoring case: adding "red" to "red,blue" appends it, but
    // adding it to "blue,red" does not.
    if (!layers.empty() && EqualsIgnoreCase(layers.back().value.m_strName, name)) return false;
    m_ptrLayers.Add("", variable{name, "string", name});
    return true;
}

bool PuzzlePieceMemento::RemoveLayer(const std::string& name) {
    auto& layers = m_ptrLayers.Entries();
    for (auto it = layers.begin(); it != layers.end(); ++it) {
        if (!EqualsIgnoreCase(it->value.m_strName, name)) continue;
        // The erase invalidates the iterator, so the loop returns at once and later layers of the
        // same name stay.
        layers.erase(it);
        return true;
    }
    return false;
}

std::string PuzzlePieceMemento::LayerList() const {
    std::string list;
    // Layers "red" then "blue" give "red,blue".
    for (const auto& entry : m_ptrLayers.Entries()) list += (list.empty() ? "" : ",") + entry.value.m_strName;
    return list.empty() ? "-" : list;
}

}  // namespace pellavan
