#pragma once
#include <array>

namespace pellavan {

class GameContext;

// The folder of the difficulty-dependent scripts, below the game folder.
inline constexpr const char* kScriptsFolder = "\\Info\\GlobalReferences\\scripts\\";

// The difficulty-dependent scripts below "\Info\GlobalReferences\scripts\", in the order they are installed.
// Each name X comes as the working file X.txt, the easy variant Xsafemode.txt and the normal variant
// Xnormalmode.txt.
const std::array<const char*, 36>& DifficultyScriptNames();

// Copies the easy or the normal variant of every difficulty script over its working file. A missing
// variant leaves that working file as it is, with a warning on standard error; the other copies go on.
void SelectScriptVariants(GameContext& context, bool easy);

// The options' reset: the saved game, the hint flags, safe mode (in memory too) and the stored difficulty
// go. The file of the age question stays, so the age is not asked again.
void DeleteSavedSettings(GameContext& context);

}  // namespace pellavan
