#pragma once
#include <cstdint>
#include <fstream>
#include <string>

#include "platform/system.h"

namespace pellavan {

// Writes the input of a real run as script lines, with `wait` lines for the time between them.
class SessionRecorder {
  public:
    bool Open(const std::string& path, int64_t startMs);
    bool IsOpen() const { return out_.is_open(); }
    void Record(const InputEvent& event, int64_t nowMs);

  private:
    std::ofstream out_;
    int64_t lastMs_ = 0;
    // Where the finger went down, and whether it has been dragged since: its lifting is then a click.
    double touchX_ = 0, touchY_ = 0;
    bool dragged_ = false;
};

}  // namespace pellavan
