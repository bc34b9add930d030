/*
 * Builds the values a routine hands to co_await; each fills only its kind and matching field,
 * which Scheduler reads.
 */
#include "engine/Routine.h"

namespace engine {

Wait Wait::seconds(float s) {
    Wait w;
    w.kind_ = Kind::Seconds;
    // Negative or NaN becomes 0, which ends at the next pass.
    w.seconds_ = s > 0 ? s : 0;
    return w;
}

Wait Wait::frames(int n) {
    Wait w;
    w.kind_ = Kind::Frames;
    w.frames_ = n > 0 ? n : 0;
    return w;
}

Wait Wait::until(std::function<bool()> done) {
    Wait w;
    w.kind_ = Kind::Until;
    w.until_ = std::move(done);
    return w;
}

Wait Wait::endOfFrame() {
    Wait w;
    w.kind_ = Kind::EndOfFrame;
    return w;
}

}  // namespace engine
