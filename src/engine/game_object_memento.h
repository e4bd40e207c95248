#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/file_system.h"
#include "text/keyed_list.h"

namespace pellavan {

class DataFileReader;

// What the game remembers of one object (and, through its children's mementos, of a whole screen).
class GameObjectMemento {
  public:
    std::string m_strObjectName;
    std::string m_strCurrentState;
    int16_t m_nCurrentX = 0;
    int16_t m_nCurrentY = 0;
    bool m_bIsVisible = true;
    KeyedList<std::shared_ptr<GameObjectMemento>> m_ptrMementoChildren;

    void SaveToFile(TextStream& stream) const;
    // Reads a block whose "begin" the caller has read. False when the file ended early or nested too
    // deep; what was read until then is kept.
    bool LoadFromFile(DataFileReader& reader, int depth = 0);
};

}  // namespace pellavan
