#pragma once
#include <cstdint>
#include <string>

namespace pellavan {

// A named rectangle of a frame, relative to the frame's top-left corner.
class Region {
  public:
    std::string Name;
    int16_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int Line = 0;  // the line of its name in the regions file, for reports

    // Left and top edges inside, right and bottom edges outside.
    bool AreWeInRegion(int16_t X, int16_t Y) const { return X1 <= X && X < X2 && Y1 <= Y && Y < Y2; }
};

}  // namespace pellavan
