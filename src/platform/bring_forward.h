#pragma once
#include <sys/types.h>

namespace pellavan {

// A second start of a running game asks the running one to come forward with SIGUSR1. From the moment
// this is called the signal only raises a flag that the main loop takes.
void WatchBringForwardRequests();
// True once when a request has come since the last call.
bool TakeBringForwardRequest();
// Asks the game running as `pid` to come forward; false when there is no such process.
bool AskToBringForward(pid_t pid);

}  // namespace pellavan
