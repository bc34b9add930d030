/*
 * Forwards timeline edits to a SequenceTween through a weak reference. Each edit first asks
 * sequence() for a sequence that can still change, and does nothing without one. Tweens also pass
 * through take(), which decides whether they may be placed and marks them as nested.
 */
#include "engine/SequenceHandle.h"

#include "engine/SequenceTween.h"

namespace engine {

SequenceTween* SequenceHandle::sequence() const {
    auto t = live();
    auto* seq = static_cast<SequenceTween*>(t.get());
    return seq && seq->canChange() ? seq : nullptr;
}

// Refuses a tween that is gone, killed, started or already in a sequence, so the same tween cannot
// be placed twice.
std::shared_ptr<TweenItem> SequenceHandle::take(const TweenHandle& tween) const {
    auto child = tween.item_.lock();
    if (!child || child->killed() || child->nested() || child->started())
        return nullptr;
    // A sequence cannot contain itself.
    if (child.get() == static_cast<TweenItem*>(sequence()))
        return nullptr;
    // A negative loop count becomes one play before the sequence reads the tween's total duration.
    if (child->loops() < 0)
        child->setLoops(1, child->loopType());
    child->markNested();
    return child;
}

SequenceHandle& SequenceHandle::append(const TweenHandle& tween) {
    // The sequence is checked before take(), so a tween is not marked nested when there is nothing
    // to place it in.
    if (auto* seq = sequence())
        if (auto child = take(tween))
            seq->append(std::move(child));
    return *this;
}

SequenceHandle& SequenceHandle::join(const TweenHandle& tween) {
    if (auto* seq = sequence())
        if (auto child = take(tween))
            seq->join(std::move(child));
    return *this;
}

SequenceHandle& SequenceHandle::insert(float at, const TweenHandle& tween) {
    if (auto* seq = sequence())
        if (auto child = take(tween))
            seq->insert(at, std::move(child));
    return *this;
}

SequenceHandle& SequenceHandle::appendInterval(float seconds) {
    if (auto* seq = sequence())
        seq->appendInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::prependInterval(float seconds) {
    if (auto* seq = sequence())
        seq->prependInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::appendCallback(std::function<void()> fn) {
    if (auto* seq = sequence())
        seq->appendCallback(std::move(fn));
    return *this;
}

SequenceHandle& SequenceHandle::insertCallback(float at, std::function<void()> fn) {
    if (auto* seq = sequence())
        seq->insertCallback(at, std::move(fn));
    return *this;
}

}  // namespace engine
