#pragma once

#include <cstdint>

namespace table {

// A stake raised or lowered by a fixed step between a floor and a ceiling (a raise slider's
// arrows, a bet ladder). The step, floor and ceiling come from the server: a step of 0 or below
// never moves the stake (rather than looping or running backwards), and a ceiling below the floor
// is taken as the floor.
class StakeStepper {
  public:
    StakeStepper(int64_t minimum, int64_t maximum, int64_t step);

    int64_t value() const { return value_; }
    int64_t minimum() const { return min_; }
    int64_t maximum() const { return max_; }
    bool canStepUp() const { return step_ > 0 && value_ < max_; }
    bool canStepDown() const { return step_ > 0 && value_ > min_; }

    // Each returns whether the stake moved; the stake stops at the floor or the ceiling.
    bool stepUp();
    bool stepDown();
    // Clamped into the range.
    void setValue(int64_t value);

  private:
    int64_t min_;
    int64_t max_;
    int64_t step_;
    int64_t value_;
};

}  // namespace table
