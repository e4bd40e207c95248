#include <SDL.h>

#include "platform/sdl/sdl_platform.h"

namespace pellavan {

namespace {

// SDL's monotonic milliseconds; holds one reference of SDL's timer subsystem.
class SdlClock final : public Clock {
  public:
    SdlClock() : timerReady_(SDL_InitSubSystem(SDL_INIT_TIMER) == 0) {}
    ~SdlClock() override {
        if (timerReady_) SDL_QuitSubSystem(SDL_INIT_TIMER);
    }
    SdlClock(const SdlClock&) = delete;
    SdlClock& operator=(const SdlClock&) = delete;

    int64_t NowMs() const override { return static_cast<int64_t>(SDL_GetTicks64()); }

  private:
    bool timerReady_;
};

}  // namespace

std::unique_ptr<Clock> CreateSdlClock() {
    return std::make_unique<SdlClock>();
}

}  // namespace pellavan
