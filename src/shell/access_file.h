#pragma once

namespace pellavan {

class GameContext;

// "Access.txt" in the folder the game writes to: lines "Captions=On", "Keys=On", "Scan=On" and
// "ScanSeconds=2". A missing file, an unknown line or a value out of range leaves that setting as it was.
void LoadAccessSettings(GameContext& context);
void SaveAccessSettings(GameContext& context);

}  // namespace pellavan
