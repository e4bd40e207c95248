#pragma once
#include <cstdint>
#include <string>

#include "engine/variable.h"

namespace pellavan {

// What a puzzle piece is in the puzzle: how it moves, what it is made of and the layers it carries.
class PuzzlePieceMemento {
  public:
    std::string m_strName;
    std::string m_strType;
    int16_t m_nVelocityX = 0, m_nVelocityY = 0;
    int16_t m_nAccelerationX = 0, m_nAccelerationY = 0;
    int16_t m_nMass = 0;
    bool m_bMovable = false;
    int16_t m_nXPos = 0, m_nYPos = 0;
    int16_t m_nGridPosX = 0, m_nGridPosY = 0;
    int16_t m_nTemperature = 0;
    std::string m_strState;
    bool m_bVisible = false;
    std::string m_strSubType;
    int16_t m_nAngle = 0;
    std::string m_strTag;
    KeyedList<variable> m_ptrLayers;

    // Copies every member into `destination`, the layers as a fresh unkeyed list.
    void CopyVal(PuzzlePieceMemento& destination) const;
    // Appends the layer unless the last layer already has that name; true when it was appended.
    bool AddLayer(const std::string& name);
    // Removes the first layer of that name; true when there was one.
    bool RemoveLayer(const std::string& name);
    // The layer names in order, comma-separated, "-" when there are none.
    std::string LayerList() const;
};

}  // namespace pellavan
