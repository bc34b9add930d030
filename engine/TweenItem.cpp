/*
 * Moves one tween along a delay and one or more equal cycles, firing callbacks on the way. goTo
 * does the stepping: it turns a time into a cycle number and a time within that cycle, finishes
 * the cycles it passed, then shows the new state through the subclass's render. Callbacks run in
 * the middle of a step and may stop the tween, so killed_ is checked again before work goes on,
 * while busy_ turns away nested steps.
 */
#include "engine/TweenItem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// A frame far longer than a cycle (a tiny looping tween after a long stall) fires at most this
// many loop callbacks; the cycles before them are skipped.
constexpr int64_t kMaxCyclesPerStep = 1000;

// Clears the flag on each way out, early returns included; left set, it would make the tween
// ignore later steps.
struct BusyScope {
    explicit BusyScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyScope() { flag_ = false; }
    bool& flag_;
};
}  // namespace

void TweenItem::setDelay(double seconds) {
    if (nested_)
        return;
    delay_ = seconds > 0 ? seconds : 0;
}

void TweenItem::setLoops(int count, LoopType type) {
    if (nested_)
        return;
    loops_ = count < 0 ? -1 : std::max(count, 1);
    loopType_ = type;
}

void TweenItem::setTarget(const void* key, Lifeline life) {
    targetKey_ = key;
    targetLife_ = std::move(life);
}

bool TweenItem::targetAlive() const {
    return targetLife_.alive();
}

double TweenItem::totalDuration() const {
    const double len = cycleDuration();
    // Zero-length cycles take no time however many there are, so even an endless tween ends with
    // its delay; goTo agrees by counting one loop.
    if (len <= 0)
        return delay_;
    if (loops_ < 0)
        return std::numeric_limits<double>::infinity();
    return delay_ + len * loops_;
}

void TweenItem::call(const std::function<void()>& fn) {
    if (!fn)
        return;
    // A callback may replace itself through a handle; run a copy.
    auto copy = fn;
    copy();
}

void TweenItem::renderAt(int64_t cycle, double local, bool fire) {
    const double len = cycleDuration();
    double f = len > 0 ? std::clamp(local / len, 0.0, 1.0) : 1.0;
    // Odd cycles run backwards: progress 0.25 becomes 0.75 before easing, so the way back retraces
    // the same curve.
    if (loopType_ == LoopType::Yoyo && (cycle & 1))
        f = 1.0 - f;
    // Linear stays in double so that times placed on a sequence are met exactly.
    render(ease_ == Ease::Linear ? f : ease(ease_, static_cast<float>(f)), fire);
}

void TweenItem::goTo(double to, bool fire) {
    if (busy_ || killed_)
        return;
    BusyScope scope(busy_);
    to = std::max(0.0, to);
    const double total = totalDuration();
    // Already at the end: only the position is noted, so the completion callbacks do not run
    // twice.
    if (completed_ && to >= total - kTimeEpsilon) {
        position_ = to;
        return;
    }
    position_ = to;
    if (to < delay_ - kTimeEpsilon) {
        // Only a parent sequence playing backwards brings a started tween back into its delay.
        if (started_) {
            completed_ = false;
            cycle_ = 0;
            rewindContent();
        }
        return;
    }
    if (!started_) {
        started_ = true;
        captureStart();
        if (fire)
            call(callbacks_.start);
        if (killed_)
            return;
    }

    const double len = cycleDuration();
    const int64_t loops = len <= 0 ? 1 : loops_;
    const double t = std::max(0.0, to - delay_);
    // With delay 1, length 2 and 3 loops, time 4.5 is 1.5 into cycle 1, and time 7 is the end of
    // cycle 2, not the start of cycle 3. A zero length is done at once, which keeps it from the
    // division below.
    const bool done = loops > 0 && t >= len * static_cast<double>(loops) - kTimeEpsilon;
    int64_t cycle = 0;
    double local = len;
    if (done) {
        cycle = loops - 1;
    } else {
        cycle = static_cast<int64_t>(std::floor(t / len));
        local = t - static_cast<double>(cycle) * len;
        if (local >= len - kTimeEpsilon) {
            ++cycle;
            local = 0;
        }
    }

    if (cycle > cycle_) {
        if (cycle - cycle_ > kMaxCyclesPerStep)
            cycle_ = cycle - kMaxCyclesPerStep;
        while (cycle_ < cycle) {
            renderAt(cycle_, len, fire);  // finish the cycle that was passed
            ++cycle_;
            if (fire)
                call(callbacks_.loop);
            if (killed_)
                return;
            if (loopType_ == LoopType::Restart)
                rewindContent();
        }
    } else if (cycle < cycle_) {
        cycle_ = cycle;
        if (loopType_ == LoopType::Restart)
            rewindContent();
    }

    renderAt(cycle, local, fire);
    if (fire)
        call(callbacks_.update);
    if (killed_)
        return;
    if (!done) {
        completed_ = false;
    } else if (!completed_) {
        completed_ = true;
        if (fire) {
            // The loop above stops short of the last cycle, so that one's loop callback runs here:
            // with 3 loops, two there and one here.
            call(callbacks_.loop);
            if (killed_)
                return;
            call(callbacks_.complete);
        }
    }
}

void TweenItem::rewind() {
    if (busy_ || killed_)
        return;
    BusyScope scope(busy_);
    if (started_)
        rewindContent();
    position_ = 0;
    cycle_ = 0;
    completed_ = false;
}

void TweenItem::completeNow() {
    if (busy_ || killed_)
        return;
    // An infinite end cannot be reached, so the loop count becomes finite for good: in cycle 4 it
    // is set to 5.
    if (loops_ < 0)
        loops_ = static_cast<int>(std::min<int64_t>(cycle_ + 1, std::numeric_limits<int>::max()));
    goTo(totalDuration(), true);
}

void TweenItem::kill(bool complete) {
    if (killed_)
        return;
    if (complete)
        completeNow();
    if (killed_)
        return;  // a completion callback killed it already
    // Set before the callback, so a kill made from inside it returns at once.
    killed_ = true;
    call(callbacks_.kill);
}

}  // namespace engine
