#include "games/poker/model/RaiseSlider.h"

#include <algorithm>

namespace poker {

void RaiseSlider::updateBetValues(const std::vector<int64_t>& betAmounts) {
    if (betAmounts.size() < 3)
        return;
    min_ = std::max<int64_t>(betAmounts[0], 0);
    max_ = std::max(betAmounts[1], min_);
    step_ = betAmounts[2];
    current_ = min_;
    const int64_t range = max_ - min_;
    const int64_t steps = step_ > 0 ? range / step_ : 0;
    lesser_ = steps < kMaxIncrements;
    if (lesser_) {
        newIncrementValue_ = range / kMaxIncrements;
        highest_ = kMaxIncrements;
    } else {
        newIncrementValue_ = 0;
        highest_ = steps;
    }
}

int64_t RaiseSlider::stepOne() const {
    return min_ + (max_ - min_) / 3;
}

int64_t RaiseSlider::stepTwo() const {
    // Twice the range may not fit in 64 bits: two thirds of the whole thirds, then of the rest.
    const int64_t range = max_ - min_;
    return min_ + range / 3 * 2 + range % 3 * 2 / 3;
}

int64_t RaiseSlider::snapDown(int64_t x) const {
    // The largest allowed amount (min, min + step, ..., max) at or below x, computed rather
    // than looked up in a list of the whole range.
    if (x >= max_)
        return max_;
    if (step_ <= 0 || x <= min_)
        return min_;
    return min_ + (x - min_) / step_ * step_;
}

int64_t RaiseSlider::amountAt(int64_t position) const {
    const int64_t p = std::clamp<int64_t>(position, 0, highest_);
    if (p == highest_)
        return max_;
    if (lesser_)
        return snapDown(min_ + p * newIncrementValue_);
    return min_ + p * step_;
}

int64_t RaiseSlider::moveTo(int64_t position) {
    current_ = amountAt(position);
    return current_;
}

}  // namespace poker
