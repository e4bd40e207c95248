#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pellavan {

// A thing a child without a mouse can choose: the box the highlight marks and the point a click there goes
// to, both in screen pixels. `sweep`: choosing it already moves the pointer there (an arcade game follows
// the pointer, so the sweep steps it across the play area).
struct AccessSpot {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
    int clickX = 0, clickY = 0;
    bool sweep = false;
};

// An object kind whose parts are chosen one at a time (a board's cells, a play area's sweep) offers them
// instead of being one thing itself. `left` and `top` are where its parent's coordinates start on screen.
class AccessSpots {
  public:
    virtual ~AccessSpots() = default;
    virtual std::vector<AccessSpot> Spots(int left, int top) = 0;
};

}  // namespace pellavan
