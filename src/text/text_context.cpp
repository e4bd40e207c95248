/*
 * Builds the shared context from the platform services and ties the timers to ExitRequested, so
 * timers stop once an exit is requested.
 */
#include "text/text_context.h"

#include "text/testing_object.h"

namespace pellavan {

TextContext::TextContext(System& system_, const Clock& clock_, TimerService& timers_, FileSystem& files_,
                         Random& random_)
    : system(system_), clock(clock_), timers(timers_), files(files_), random(random_) {
    timers.StopWhen([this] { return ExitRequested; });
}

TextContext::~TextContext() {
    // Clears the stop test before the context it captures is destroyed.
    timers.StopWhen(nullptr);
}

}  // namespace pellavan
