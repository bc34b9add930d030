#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/Clock.h"
#include "transport/PeriodicTimer.h"

namespace CommonLibrary {

// PeriodicTimer on one thread, timed by an engine clock. The thread looks at the clock at
// least every pollMillis, so a manual clock moved by a test is noticed within that time.
class ClockTimer : public PeriodicTimer {
  public:
    explicit ClockTimer(const engine::Clock& clock, int pollMillis = 20);
    ~ClockTimer() override;
    ClockTimer(const ClockTimer&) = delete;
    ClockTimer& operator=(const ClockTimer&) = delete;

    void start(std::int64_t intervalMillis, std::function<void()> tick) override;
    void stop() override;
    // Ticks run so far (for tests waiting on a tick).
    std::uint64_t tickCount() const;

  private:
    void run();

    const engine::Clock& clock_;
    const int pollMillis_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::function<void()> tick_;
    double intervalSeconds_ = 0;
    double due_ = 0;
    std::uint64_t generation_ = 0;
    std::uint64_t ticks_ = 0;
    bool active_ = false;
    bool quit_ = false;
    std::thread thread_;
};

}  // namespace CommonLibrary
