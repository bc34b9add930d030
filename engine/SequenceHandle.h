#pragma once

#include <functional>

#include "engine/TweenHandle.h"

namespace engine {

class SequenceTween;

// A handle to a sequence: places tweens, intervals and callbacks on its timeline until it
// starts. A placed tween must not have started yet; it then belongs to the sequence and is
// controlled through it. Placing after the start, or a tween that already runs, does nothing.
class SequenceHandle : public TweenControls<SequenceHandle> {
  public:
    SequenceHandle() = default;
    operator TweenHandle() const { return TweenHandle(item_); }

    // At the end of the timeline.
    SequenceHandle& append(const TweenHandle& tween);
    // At the start of whatever was placed last.
    SequenceHandle& join(const TweenHandle& tween);
    SequenceHandle& insert(float at, const TweenHandle& tween);
    SequenceHandle& appendInterval(float seconds);
    // Moves everything placed so far later by seconds.
    SequenceHandle& prependInterval(float seconds);
    SequenceHandle& appendCallback(std::function<void()> fn);
    SequenceHandle& insertCallback(float at, std::function<void()> fn);

  private:
    friend class TweenManager;
    explicit SequenceHandle(std::weak_ptr<TweenItem> item) : TweenControls(std::move(item)) {}

    SequenceTween* sequence() const;
    // The tween to place, or null when it cannot go into this sequence.
    std::shared_ptr<TweenItem> take(const TweenHandle& tween) const;
};

}  // namespace engine
