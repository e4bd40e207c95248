/*
 * A SIGUSR1 handler only sets an atomic flag, which the main loop later reads and clears through
 * TakeBringForwardRequest.
 */
#include "platform/bring_forward.h"

#include <csignal>

#include "platform/stop_signals.h"

namespace pellavan {

namespace {

volatile std::sig_atomic_t requested = 0;

extern "C" void OnBringForward(int) {
    requested = 1;
}

}  // namespace

void WatchBringForwardRequests() {
    CatchSignal(SIGUSR1, OnBringForward);
}

bool TakeBringForwardRequest() {
    if (!requested) return false;
    requested = 0;
    return true;
}

bool AskToBringForward(pid_t pid) {
    // Requiring a positive pid keeps kill away from 0 and negative values, which address process
    // groups.
    return pid > 0 && ::kill(pid, SIGUSR1) == 0;
}

}  // namespace pellavan
