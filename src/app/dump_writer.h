#pragma once
#include <iosfwd>

namespace pellavan {

class GameContext;

// Prints the state blocks of the `dump` script command.
void WriteDump(GameContext& context, std::ostream& out);

}  // namespace pellavan
