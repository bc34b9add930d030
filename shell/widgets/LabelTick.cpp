#include "shell/widgets/LabelTick.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/Text.h"
#include "shell/util/ConversionUtility.h"

namespace shell {
namespace {

// Toward zero, kept inside 64 bits (a float near the largest amounts rounds past them).
int64_t truncated(float v) {
    constexpr double kTop = 9223372036854775807.0;
    const double t = std::trunc(static_cast<double>(v));
    if (t >= kTop)
        return std::numeric_limits<int64_t>::max();
    if (t <= -kTop)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(t);
}

// |value| > threshold in whole numbers: a float holds only 24 bits, so amounts near a
// threshold of 999,999,999 would compare equal to it.
bool beyond(int64_t value, int64_t threshold) {
    if (threshold < 0)
        return true;
    const uint64_t magnitude =
        value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return magnitude > static_cast<uint64_t>(threshold);
}

}  // namespace

void LabelTick::setInitialValue(int64_t start, bool startTick) {
    start_ = end_ = start;
    if (startTick) {
        ticking_ = false;
        setMyText(start_);
    }
}

void LabelTick::setTick(int64_t end, bool startTick, bool later) {
    end_ = end;
    distance_ = 0;
    // In floating point: the difference of two server amounts may not fit in 64 bits.
    breakValue_ = static_cast<float>((static_cast<double>(end_) - static_cast<double>(start_)) / breakSize);
    ticking_ = false;
    if (later)
        return;
    if (startTick) {
        if (start_ == end_)
            setMyText(end_);
        else
            ticking_ = true;
        return;
    }
    setMyText(end_);
    start_ = end_;
}

void LabelTick::startTicking() {
    if (start_ == end_) {
        setMyText(end_);
        return;
    }
    ticking_ = true;
}

void LabelTick::update(float dt) {
    if (!ticking_)
        return;
    distance_ += dt * speed_;
    const float v = static_cast<float>(start_) + distance_ * breakValue_;
    const bool up = end_ >= start_;
    if ((up && v > static_cast<float>(end_)) || (!up && v < static_cast<float>(end_))) {
        setMyText(end_);
        ticking_ = false;
        start_ = end_;
        return;
    }
    setMyText(truncated(v));
}

std::string LabelTick::format(int64_t value) const {
    const bool shorten = thresholdValue_ != NOTHRESHOLD && beyond(value, thresholdValue_);
    const std::string number = shorten
                                   ? shell::ConversionUtility::getNormalizedNumber(value, 2, 4)
                                   : shell::ConversionUtility::getLocalizedNumber(static_cast<double>(value));
    return preNumberText + number + postNumberText;
}

void LabelTick::setMyText(int64_t newValue) {
    if (text_)
        text_->setText(format(newValue));
}

}  // namespace shell
