#pragma once

#include <cstdint>
#include <vector>

namespace poker {

// The raise slider's amounts: the server's minimum, maximum and step become slider positions,
// and a position becomes an allowed amount. Everything stays in 64 bits. The server's numbers are
// not trusted: a negative minimum counts as 0, a maximum below the minimum as the minimum, and a
// step of 0 or below offers just the two ends, so no computation here loops or overflows.
class RaiseSlider {
  public:
    // A range of fewer steps than this gets this many positions, each snapping down.
    static constexpr int64_t kMaxIncrements = 20;

    // From the turn's bet amounts (minimum, maximum, step); fewer than three entries, or none,
    // leave the slider as it was.
    void updateBetValues(const std::vector<int64_t>& betAmounts);

    int64_t minimum() const { return min_; }
    int64_t maximum() const { return max_; }
    int64_t step() const { return step_; }
    // The highest slider position; the lowest is 0.
    int64_t highestPosition() const { return highest_; }
    bool hasLesserIncrements() const { return lesser_; }
    // The four scale labels' amounts: min, a third of the way, two thirds, max.
    int64_t stepOne() const;
    int64_t stepTwo() const;

    // The amount at a slider position (clamped into the slider's range); the highest position
    // is exactly the maximum.
    int64_t amountAt(int64_t position) const;
    // Moves the slider; returns the chosen amount.
    int64_t moveTo(int64_t position);
    int64_t currentBetAmount() const { return current_; }
    void reset() { current_ = min_; }

  private:
    int64_t snapDown(int64_t x) const;

    int64_t min_ = 0;
    int64_t max_ = 0;
    int64_t step_ = 0;
    int64_t highest_ = kMaxIncrements;
    int64_t newIncrementValue_ = 0;
    bool lesser_ = true;
    int64_t current_ = 0;
};

}  // namespace poker
