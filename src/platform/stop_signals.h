#pragma once

namespace pellavan {

// A hang-up of the terminal, Ctrl+C and SIGTERM ask the game to end through its orderly exit: from the
// moment this is called they only raise a flag that the main loop reads.
void WatchStopSignals();
// True once one of those signals has arrived.
bool StopSignalled();

}  // namespace pellavan
