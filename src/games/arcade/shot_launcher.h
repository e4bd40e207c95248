#pragma once
#include <cstdint>

namespace pellavan {

// What an enemy ship fires through: the shooter play area that holds it.
class ShotLauncher {
  public:
    virtual ~ShotLauncher() = default;
    virtual void EnemyFire(int16_t xpos, int16_t ypos) = 0;
};

}  // namespace pellavan
