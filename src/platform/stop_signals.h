#pragma once

namespace pellavan {

// A hang-up of the terminal, Ctrl+C and SIGTERM ask the game to end through its orderly exit: from the
// moment this is called they only raise a flag that the main loop reads.
void WatchStopSignals();
// Has `handler` called on `signal`, with reads and waits that it interrupts going on afterwards.
void CatchSignal(int signal, void (*handler)(int));

// True once one of those signals has arrived.
bool StopSignalled();
// A descriptor that turns readable once one of those signals has arrived and stays so, for waits on
// descriptors; -1 before WatchStopSignals.
int StopSignalDescriptor();

}  // namespace pellavan
