/*
 * Calls a callback at a steady interval of the given clock, from one thread that lives as long as
 * the timer. start() and stop() change the shared state under the mutex, raise the generation and
 * wake that thread, which waits until the due time has passed.
 */
#include "transport/ClockTimer.h"

#include <algorithm>
#include <chrono>

namespace CommonLibrary {

ClockTimer::ClockTimer(const engine::Clock& clock, int pollMillis)
    : clock_(clock), pollMillis_(std::max(1, pollMillis)), thread_([this] { run(); }) {}

ClockTimer::~ClockTimer() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void ClockTimer::start(std::int64_t intervalMillis, std::function<void()> tick) {
    {
        std::lock_guard lock(mutex_);
        tick_ = std::move(tick);
        intervalSeconds_ = static_cast<double>(std::max<std::int64_t>(1, intervalMillis)) / 1000.0;
        due_ = clock_.monotonicSeconds() + intervalSeconds_;
        active_ = true;
        ++generation_;
    }
    wake_.notify_all();
}

// A tick that is already running is not waited for.
void ClockTimer::stop() {
    {
        std::lock_guard lock(mutex_);
        active_ = false;
        ++generation_;
    }
    wake_.notify_all();
}

std::uint64_t ClockTimer::tickCount() const {
    std::lock_guard lock(mutex_);
    return ticks_;
}

void ClockTimer::run() {
    std::unique_lock lock(mutex_);
    while (!quit_) {
        if (!active_) {
            wake_.wait(lock, [this] { return quit_ || active_; });
            continue;
        }
        const double now = clock_.monotonicSeconds();
        if (now < due_) {
            // The clock need not run at wall speed, so a wait is cut to pollMillis_ and the clock
            // read again.
            const double waitMs = std::min<double>((due_ - now) * 1000.0, pollMillis_);
            wake_.wait_for(lock, std::chrono::duration<double, std::milli>(waitMs));
            continue;
        }
        const std::uint64_t generation = generation_;
        auto tick = tick_;
        // Unlocked so that the tick may call start() or stop() itself; both take this mutex.
        lock.unlock();
        tick();
        lock.lock();
        ++ticks_;
        if (generation != generation_)
            continue;  // stopped or restarted by the tick
        // Missed ticks are skipped rather than run in a burst.
        due_ += intervalSeconds_;
        // With an interval of 1 s, due at 10 and now 13.5, the next due time is 14.5, not 11.
        if (due_ <= now)
            due_ = now + intervalSeconds_;
    }
}

}  // namespace CommonLibrary
