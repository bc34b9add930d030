#pragma once

#include <cstdint>

namespace table {

// A turn's clock as the server gives it: the milliseconds left when the message was sent and
// the whole turn's length, less the time the message waited on this side. Times are the
// caller's monotonic seconds, so the clock is tested without an engine.
class TurnClock {
  public:
    // A total below one second (or none) means the turn is as long as its time left.
    void start(int64_t timeLeftMs, int64_t totalMs, int64_t waitedMs, double nowSeconds);
    void stop() { running_ = false; }

    bool running(double nowSeconds) const { return running_ && secondsLeft(nowSeconds) > 0; }
    double secondsLeft(double nowSeconds) const;
    // Whole seconds, as the seat rings and countdowns show them.
    int64_t wholeSecondsLeft(double nowSeconds) const;
    double totalSeconds() const { return total_; }
    // The share of the turn gone, 0 to 1; 0 for a turn whose numbers make no sense.
    double elapsedShare(double nowSeconds) const;

  private:
    bool running_ = false;
    double endsAt_ = 0;
    double total_ = 0;
};

}  // namespace table
