#include "engine/PropertyTween.h"

namespace engine {

PropertyTween::PropertyTween(std::unique_ptr<TweenDriver> driver, double seconds, Ease ease)
    : TweenItem(ease), driver_(std::move(driver)), seconds_(seconds > 0 ? seconds : 0) {}

void PropertyTween::captureStart() {
    if (driver_->alive())
        driver_->capture();
}

// Inside a sequence a dead target is skipped; the rest of the sequence plays on.
void PropertyTween::render(double e, bool /*fire*/) {
    if (driver_->alive())
        driver_->apply(static_cast<float>(e), snapping());
}

void PropertyTween::rewindContent() {
    render(0.0, false);
}

}  // namespace engine
