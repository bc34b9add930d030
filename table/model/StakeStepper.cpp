/*
 * Keeps a stake between min_ and max_, moving it only when there is room and stopping exactly at
 * the bound.
 */
#include "table/model/StakeStepper.h"

#include <algorithm>

#include "engine/AmountMath.h"

namespace table {

StakeStepper::StakeStepper(int64_t minimum, int64_t maximum, int64_t step)
    : min_(minimum), max_(std::max(minimum, maximum)), step_(step), value_(minimum) {}

bool StakeStepper::stepUp() {
    if (!canStepUp())
        return false;
    // Compares the gap rather than the sum, which could overflow near the top: from 95 with step
    // 10 and ceiling 100, the gap of 5 gives 100.
    value_ = engine::AmountMath::sub(max_, value_) < step_ ? max_ : value_ + step_;
    return true;
}

bool StakeStepper::stepDown() {
    if (!canStepDown())
        return false;
    value_ = engine::AmountMath::sub(value_, min_) < step_ ? min_ : value_ - step_;
    return true;
}

void StakeStepper::setValue(int64_t value) {
    value_ = std::clamp(value, min_, max_);
}

}  // namespace table
