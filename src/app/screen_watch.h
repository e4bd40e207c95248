#pragma once
#include <cstdint>
#include <optional>

#include "platform/folder_watcher.h"

namespace pellavan {

class GameSession;

// --watch: reloads the screen shown when one of its files changes. The watch moves with the screen, and a
// burst of writes (an editor saving a file in steps) becomes one reload once the files have been quiet
// for a moment.
class ScreenWatch {
  public:
    static constexpr int64_t kQuietMs = 150;

    explicit ScreenWatch(GameSession& session) : session_(session) {}
    // Looks for changes without waiting; the main loop calls it often (every 100 ms at least).
    void Poll();

  private:
    GameSession& session_;
    FolderWatcher watcher_;
    const void* screen_ = nullptr;
    std::optional<int64_t> changedAt_;
};

}  // namespace pellavan
