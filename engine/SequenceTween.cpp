/*
 * Holds child tweens and callbacks on one timeline, sorted by start time. Placing them keeps
 * length_, the end of the timeline, and lastStart_, where join() puts its tween. render() turns
 * progress into a time and walks the entries forward or backward from the last time, tau_;
 * rewindContent() undoes the children and forgets that time.
 */
#include "engine/SequenceTween.h"

#include <algorithm>

namespace engine {

namespace {
double clean(double seconds) {
    return seconds > 0 ? seconds : 0;
}
}  // namespace

void SequenceTween::setDelay(double seconds) {
    if (canChange())
        startDelay_ = clean(seconds);
}

// Equal start times keep the order of placing, as upper_bound inserts after them.
void SequenceTween::place(double at, Entry entry) {
    entry.start = at;
    auto pos = std::upper_bound(entries_.begin(), entries_.end(), at,
                                [](double t, const Entry& e) { return t < e.start; });
    entries_.insert(pos, std::move(entry));
}

void SequenceTween::append(std::shared_ptr<TweenItem> tween) {
    if (!canChange() || !tween)
        return;
    const double span = tween->totalDuration();
    lastStart_ = length_;
    place(length_, Entry{0, std::move(tween), {}, false, -1});
    length_ += span;
}

// After appending 2 seconds to an empty sequence, joining 3 seconds starts at 0 too and makes the
// length 3, where the next append begins.
void SequenceTween::join(std::shared_ptr<TweenItem> tween) {
    insert(lastStart_, std::move(tween));
}

void SequenceTween::insert(double at, std::shared_ptr<TweenItem> tween) {
    if (!canChange() || !tween)
        return;
    at = clean(at);
    const double span = tween->totalDuration();
    lastStart_ = at;
    place(at, Entry{0, std::move(tween), {}, false, -1});
    length_ = std::max(length_, at + span);
}

void SequenceTween::appendInterval(double seconds) {
    if (!canChange())
        return;
    // A join after an interval therefore starts where the interval begins, not where it ends.
    lastStart_ = length_;
    length_ += clean(seconds);
}

void SequenceTween::prependInterval(double seconds) {
    if (!canChange())
        return;
    seconds = clean(seconds);
    // Shifting every entry equally keeps the list sorted.
    for (auto& e : entries_)
        e.start += seconds;
    length_ += seconds;
    lastStart_ += seconds;
}

void SequenceTween::appendCallback(std::function<void()> fn) {
    insertCallback(length_, std::move(fn));
}

void SequenceTween::insertCallback(double at, std::function<void()> fn) {
    if (!canChange() || !fn)
        return;
    at = clean(at);
    lastStart_ = at;
    place(at, Entry{0, nullptr, std::move(fn), false, -1});
    length_ = std::max(length_, at);
}

void SequenceTween::render(double e, bool fire) {
    const double len = cycleDuration();
    const double tau = std::clamp(e * len, 0.0, len);
    const double from = tau_;
    tau_ = tau;
    // A negative from means nothing has been rendered since the rewind. Starting from -1 also lets
    // a callback at time 0 fire.
    if (from < 0 || tau >= from)
        forward(from, tau, fire);
    else
        backward(from, tau, fire);
}

void SequenceTween::forward(double from, double to, bool fire) {
    for (std::size_t i = 0; i < entries_.size() && !killed(); ++i) {
        Entry& en = entries_[i];
        const double s = en.start + startDelay_;
        if (s > to + kTimeEpsilon)
            break;  // nothing later is reached yet
        if (en.callback) {
            // Fires for times after from and up to to, so a callback at 1.0 fires on the step 0.9
            // to 1.0 and not again on 1.0 to 1.1.
            if (fire && s > from + kTimeEpsilon) {
                auto fn = en.callback;
                fn();
            }
            continue;
        }
        // Child time, held within its length: start 2, delay 0.5 and to = 4 give 1.5. A step that
        // jumps past the whole child still puts it at its end.
        const double u = std::clamp(to - s, 0.0, en.tween->totalDuration());
        // A child already at this time, such as a finished one, is left alone.
        if (en.touched && u == en.local)
            continue;
        en.touched = true;
        en.local = u;
        en.tween->goTo(u, fire);
    }
}

// Walks latest first, undoing children in the reverse of forward order.
void SequenceTween::backward(double from, double to, bool fire) {
    for (std::size_t i = entries_.size(); i-- > 0 && !killed();) {
        Entry& en = entries_[i];
        const double s = en.start + startDelay_;
        if (en.callback) {
            // The mirror of forward: the time arrived at is included and the one left is not.
            if (fire && s >= to - kTimeEpsilon && s < from - kTimeEpsilon) {
                auto fn = en.callback;
                fn();
            }
            continue;
        }
        // A child that was not reached has nothing to undo.
        if (!en.touched)
            continue;
        const double u = std::clamp(to - s, 0.0, en.tween->totalDuration());
        if (u == en.local)
            continue;
        en.local = u;
        en.tween->goTo(u, false);
    }
}

void SequenceTween::rewindContent() {
    // Latest first, so that where two children share a property the earliest start value wins.
    for (std::size_t i = entries_.size(); i-- > 0;) {
        Entry& en = entries_[i];
        if (en.tween && en.touched)
            en.tween->rewind();
        en.touched = false;
        en.local = -1;
    }
    tau_ = -1;
}

}  // namespace engine
