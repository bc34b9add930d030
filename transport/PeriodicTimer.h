#pragma once

#include <cstdint>
#include <functional>

namespace CommonLibrary {

// A repeating timer whose ticks run on a thread of its own and never overlap.
class PeriodicTimer {
  public:
    virtual ~PeriodicTimer() = default;
    // Replaces any earlier schedule; the first tick comes one interval from now.
    virtual void start(std::int64_t intervalMillis, std::function<void()> tick) = 0;
    // Safe from inside a tick; a tick already running finishes.
    virtual void stop() = 0;
};

}  // namespace CommonLibrary
