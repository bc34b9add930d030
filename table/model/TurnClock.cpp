/*
 * Turns the remaining time into a fixed end moment from which the queries derive their answers, so
 * start and the queries must be given times from the same clock.
 */
#include "table/model/TurnClock.h"

#include <algorithm>
#include <cmath>

namespace table {

void TurnClock::start(int64_t timeLeftMs, int64_t totalMs, int64_t waitedMs, double nowSeconds) {
    const double left = std::max<double>(0, static_cast<double>(timeLeftMs) -
                                                static_cast<double>(std::max<int64_t>(0, waitedMs))) /
                        1000.0;
    double total = static_cast<double>(totalMs) / 1000.0;
    // A total under one second is replaced by the time left before the wait is deducted, so the
    // wait shows as elapsed: 8000 left with 2000 waited starts at a share of 0.25.
    if (total < 1)
        total = static_cast<double>(std::max<int64_t>(0, timeLeftMs)) / 1000.0;
    total_ = total;
    endsAt_ = nowSeconds + left;
    running_ = true;
}

double TurnClock::secondsLeft(double nowSeconds) const {
    if (!running_)
        return 0;
    return std::max(0.0, endsAt_ - nowSeconds);
}

int64_t TurnClock::wholeSecondsLeft(double nowSeconds) const {
    return static_cast<int64_t>(std::floor(secondsLeft(nowSeconds)));
}

double TurnClock::elapsedShare(double nowSeconds) const {
    if (!running_ || !(total_ > 0))
        return 0;
    const double share = (total_ - secondsLeft(nowSeconds)) / total_;
    // With more time left than the total, the share would be negative, and 0 is returned.
    return share >= 0 && share <= 1 ? share : 0;
}

}  // namespace table
