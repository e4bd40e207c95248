/*
 * Splits bytes from a descriptor into lines. Next loops: it hands out a complete buffered line if
 * there is one, then reports end or a stop signal, then polls the descriptor together with the
 * stop signal's descriptor and reads one chunk when data is ready. pending_ holds bytes not yet
 * handed out. Once ended_ is set, the unterminated rest comes out as one last line.
 */
#include "platform/line_reader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/stop_signals.h"

namespace pellavan {

LineReader::Result LineReader::Next(std::string& line, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    // The deadline is fixed once, so rounds that read only part of a line count against the same
    // budget. A negative timeout ignores it and polls with -1.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    for (;;) {
        if (TakeLine(line)) return Result::Line;
        if (ended_) return Result::End;
        if (StopSignalled()) return Result::Stopped;
        int wait = -1;
        if (timeoutMs >= 0) {
            // Rounded up, so 0.4 ms left waits 1 ms instead of polling with 0 and returning NotYet
            // too early.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            wait = left > 0 ? static_cast<int>(left) : 0;
        }
        pollfd watched[2] = {{fd_, POLLIN, 0}, {StopSignalDescriptor(), POLLIN, 0}};
        const int ready = poll(watched, 2, wait);
        if (ready == 0) return Result::NotYet;
        // EINTR only goes round again, so a signal rechecks for a stop before the next wait.
        if (ready < 0 && errno != EINTR) ended_ = true;  // nothing can be waited for on it
        if (ready > 0 && watched[0].revents != 0) ReadAvailable();
    }
}

bool LineReader::TakeLine(std::string& line) {
    const size_t end = pending_.find('\n');
    if (end == std::string::npos) {
        if (!ended_ || pending_.empty()) return false;
        line.swap(pending_);
        pending_.clear();
        return true;
    }
    line.assign(pending_, 0, end);
    pending_.erase(0, end + 1);
    return true;
}

void LineReader::ReadAvailable() {
    char chunk[4096];
    const ssize_t got = read(fd_, chunk, sizeof chunk);
    if (got > 0) {
        pending_.append(chunk, static_cast<size_t>(got));
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
        ended_ = true;  // the writer closed its end, or the descriptor is unreadable
    }
}

}  // namespace pellavan
