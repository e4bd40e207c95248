#include "platform/stop_signals.h"

#include <csignal>
#include <initializer_list>

namespace pellavan {

namespace {

volatile std::sig_atomic_t stopSignalled = 0;

extern "C" void OnStopSignal(int) {
    stopSignalled = 1;
}

}  // namespace

void CatchSignal(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;  // file reads and waits go on; the loop looks at the flag
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

void WatchStopSignals() {
    for (int signal : {SIGHUP, SIGINT, SIGTERM}) {
        // A signal the caller chose to ignore (nohup, a background job) stays ignored.
        struct sigaction before {};
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        CatchSignal(signal, OnStopSignal);
    }
}

bool StopSignalled() {
    return stopSignalled != 0;
}

}  // namespace pellavan
