#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/TweenItem.h"

namespace engine {

// A timeline of tweens and callbacks placed at times. Its start delay is part of the timeline
// (it repeats with the loops, and the sequence's ease covers it); the ease, Linear unless set,
// bends the whole timeline. Nested tweens fire their own callbacks only while it plays forward;
// callbacks placed on it fire whenever the timeline passes them, in either direction.
class SequenceTween final : public TweenItem {
  public:
    SequenceTween() : TweenItem(Ease::Linear) {}

    void setDelay(double seconds) override;
    double cycleDuration() const override { return startDelay_ + length_; }

    // Nothing can be placed once the sequence has started.
    bool canChange() const { return !started() && !nested() && !killed(); }
    void append(std::shared_ptr<TweenItem> tween);
    void join(std::shared_ptr<TweenItem> tween);
    void insert(double at, std::shared_ptr<TweenItem> tween);
    void appendInterval(double seconds);
    void prependInterval(double seconds);
    void appendCallback(std::function<void()> fn);
    void insertCallback(double at, std::function<void()> fn);

  private:
    struct Entry {
        double start = 0;
        std::shared_ptr<TweenItem> tween;
        std::function<void()> callback;
        bool touched = false;  // rendered in the current cycle
        double local = -1;     // the child's time last rendered
    };

    void place(double at, Entry entry);
    void render(double e, bool fire) override;
    void rewindContent() override;
    void forward(double from, double to, bool fire);
    void backward(double from, double to, bool fire);

    std::vector<Entry> entries_;  // by start time, then by placing order
    double length_ = 0;
    double startDelay_ = 0;
    double lastStart_ = 0;  // where join places
    double tau_ = -1;       // timeline time last rendered in this cycle; -1 before the cycle
};

}  // namespace engine
