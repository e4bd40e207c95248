#include "platform/stop_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

namespace pellavan {

namespace {

volatile std::sig_atomic_t stopSignalled = 0;
// Both ends of the pipe a stop signal writes to, so a wait on a descriptor wakes for it.
int wakeRead = -1;
volatile std::sig_atomic_t wakeWrite = -1;

extern "C" void OnStopSignal(int) {
    stopSignalled = 1;
    if (wakeWrite >= 0) {
        const int saved = errno;
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = write(wakeWrite, &byte, 1);
        errno = saved;
    }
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
    if (wakeRead < 0) {
        int ends[2];
        if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) == 0) {
            wakeRead = ends[0];
            wakeWrite = ends[1];
        }
    }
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

int StopSignalDescriptor() {
    return wakeRead;
}

}  // namespace pellavan
