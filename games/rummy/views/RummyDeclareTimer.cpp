/*
 * Shows the time left to declare as a green bar that grows from the left and is full when the time
 * is up. The bar's x scale is the whole state: showDeclareTimer sets it to the share of time
 * already gone and tweens it to 1, and fill reads it back.
 */
#include "games/rummy/views/RummyDeclareTimer.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "shell/popups/WidgetBuilder.h"

namespace rummy {

namespace {
constexpr float kHeight = 18;
}  // namespace

RummyDeclareTimer& RummyDeclareTimer::create(engine::Node& parent) {
    engine::Node& root = parent.addChild(kName);
    root.setLocalPosition({0, 140, 0});
    RummyDeclareTimer& timer = root.addComponent<RummyDeclareTimer>();
    // Six larger than the bar both ways, which leaves a border of 3 around it.
    shell::WidgetBuilder::image(root, "Background", {0, 0}, {kWidth + 6, kHeight + 6},
                                {0.1f, 0.1f, 0.1f, 0.8f});
    // Scaled from its left edge.
    engine::Image& green = shell::WidgetBuilder::image(root, "declareTimerGreen", {-kWidth / 2, 0},
                                                       {kWidth, kHeight}, {0.2f, 0.8f, 0.3f, 1});
    green.node().setPivot({0, 0.5f});
    timer.green_ = &green;
    root.setActive(false);
    return timer;
}

// The share of time gone: with 12 of 30 left it is 1 - 0.4 = 0.6. A timeLeft above the total is
// clamped to 0, a negative one to 1, and a total of 0 or less counts as run out, which also avoids
// the division.
float RummyDeclareTimer::startFill(int64_t totalTime, int64_t timeLeft) {
    if (totalTime <= 0)
        return 1;
    const double gone = 1.0 - static_cast<double>(timeLeft) / static_cast<double>(totalTime);
    return static_cast<float>(std::clamp(gone, 0.0, 1.0));
}

void RummyDeclareTimer::showDeclareTimer(int64_t totalTime, int64_t timeLeft,
                                         std::function<void()> animCompleteCallback) {
    engine::Image* green = green_.get();
    if (!green)
        return;
    node().setActive(true);
    engine::Node& bar = green->node();
    // Stops a former run, which would otherwise pull the scale against the new one.
    engine().tweens().killTarget(&bar);
    const float from = startFill(totalTime, timeLeft);
    bar.setLocalScale({from, 1, 1});
    // timeLeft is used directly as the tween's length in seconds. A full bar gets length 0, so the
    // callback still comes through the tween's completion.
    const float seconds = from >= 1 ? 0 : static_cast<float>(std::max<int64_t>(timeLeft, 0));
    engine()
        .tweens()
        .scaleX(bar, 1, seconds)
        .setEase(engine::Ease::Linear)
        .setTarget(&bar)
        .onComplete([done = std::move(animCompleteCallback)] {
            if (done)
                done();
        });
}

// Hiding kills the fill first, so it does not run on behind a hidden bar.
void RummyDeclareTimer::setActivateDeclareTime(bool active) {
    if (!active)
        if (engine::Image* green = green_.get())
            engine().tweens().killTarget(&green->node());
    node().setActive(active);
}

bool RummyDeclareTimer::isShowing() const {
    return node().activeSelf();
}

float RummyDeclareTimer::fill() const {
    const engine::Image* green = green_.get();
    return green ? green->node().localScale().x : 0;
}

}  // namespace rummy
