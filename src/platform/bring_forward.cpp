#include "platform/bring_forward.h"

#include <csignal>

namespace pellavan {

namespace {

volatile std::sig_atomic_t requested = 0;

extern "C" void OnBringForward(int) {
    requested = 1;
}

}  // namespace

void WatchBringForwardRequests() {
    struct sigaction action {};
    action.sa_handler = OnBringForward;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGUSR1, &action, nullptr);
}

bool TakeBringForwardRequest() {
    if (!requested) return false;
    requested = 0;
    return true;
}

bool AskToBringForward(pid_t pid) {
    return pid > 0 && ::kill(pid, SIGUSR1) == 0;
}

}  // namespace pellavan
