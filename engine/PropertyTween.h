#pragma once

#include <memory>

#include "engine/TweenDriver.h"
#include "engine/TweenItem.h"

namespace engine {

// A tween of one property from its value at the start to a goal, over a fixed time per cycle.
class PropertyTween final : public TweenItem {
  public:
    PropertyTween(std::unique_ptr<TweenDriver> driver, double seconds, Ease ease = kDefaultEase);

    double cycleDuration() const override { return seconds_; }
    bool targetAlive() const override { return TweenItem::targetAlive() && driver_->alive(); }

  private:
    void captureStart() override;
    void render(double e, bool fire) override;
    void rewindContent() override;

    std::unique_ptr<TweenDriver> driver_;
    double seconds_;
};

}  // namespace engine
