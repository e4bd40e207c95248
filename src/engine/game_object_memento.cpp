#include "engine/game_object_memento.h"

#include "text/data_file_reader.h"

#include "text/string_functions.h"

namespace pellavan {

namespace {
// No screen nests objects this deep; a file that does is broken, and reading stops there.
constexpr int kMaxDepth = 64;
}  // namespace

void GameObjectMemento::SaveToFile(TextStream& stream) const {
    stream.WriteLine("begin");
    stream.WriteLine(m_strObjectName);
    stream.WriteLine(m_strCurrentState);
    stream.WriteLine(std::to_string(m_nCurrentX));
    stream.WriteLine(std::to_string(m_nCurrentY));
    stream.WriteLine(BoolToText(m_bIsVisible));
    for (const auto& child : m_ptrMementoChildren.Entries()) child.value->SaveToFile(stream);
    stream.WriteLine("end");
}

bool GameObjectMemento::LoadFromFile(DataFileReader& reader, int depth) {
    // Each field is taken as soon as it is read, so a file cut short keeps what it still had.
    auto next = [&reader](std::string& line) { return reader.Next(line); };
    std::string line;
    if (!next(m_strObjectName) || !next(m_strCurrentState)) return false;
    if (!next(line)) return false;
    m_nCurrentX = ToInt16(line);
    if (!next(line)) return false;
    m_nCurrentY = ToInt16(line);
    if (!next(line)) return false;
    m_bIsVisible = TextToBool(line);
    while (reader.Next(line)) {
        if (EqualsIgnoreCase(line, "end")) return true;
        if (depth >= kMaxDepth) return false;
        auto child = std::make_shared<GameObjectMemento>();
        const bool complete = child->LoadFromFile(reader, depth + 1);
        m_ptrMementoChildren.Add(child->m_strObjectName, child);
        if (!complete) return false;
    }
    return false;
}

}  // namespace pellavan
