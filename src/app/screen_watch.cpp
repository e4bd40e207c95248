/*
 * Reloads the shown screen once its folders have been quiet for kQuietMs, first moving the watch
 * to each new screen's folders.
 */
#include "app/screen_watch.h"

#include <chrono>

#include "app/game_session.h"

namespace pellavan {

namespace {
int64_t RealNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void ScreenWatch::Poll() {
    // A new screen brings its own files.
    if (session_.CurrentScreen() != screen_) {
        screen_ = session_.CurrentScreen();
        watcher_.WatchOnly(session_.Reloader().ScreenFolders());
        changedAt_.reset();
    }
    const int64_t now = RealNowMs();
    // Each change restarts the quiet period: writes at 0 and 100 ms give a reload at 250 ms or
    // later, on the first poll after that.
    if (watcher_.TakeChange()) changedAt_ = now;
    if (!changedAt_ || now - *changedAt_ < kQuietMs) return;
    changedAt_.reset();
    session_.Reloader().Reload();
}

}  // namespace pellavan
