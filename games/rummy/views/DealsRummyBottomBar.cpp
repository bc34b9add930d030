/*
 * Runs the countdown line to the next game. `setData` stores the amount and starts the timer,
 * `update` takes the frame time off and rewrites the text, and the bar hides itself near zero.
 * `updateText_` is the running flag: while it is false, `update` leaves everything alone.
 */
#include "games/rummy/views/DealsRummyBottomBar.h"

#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/util/ConversionUtility.h"

namespace rummy {

DealsRummyBottomBar& DealsRummyBottomBar::create(engine::Node& parent) {
    engine::Node& root = parent.addChild(kName);
    root.setLocalPosition({0, 0.75f * kHeight + static_cast<float>(shell::GameData::BOTTOM_END), 0});
    DealsRummyBottomBar& bar = root.addComponent<DealsRummyBottomBar>();
    shell::WidgetBuilder::image(root, "Background", {0, 0}, {760, kHeight},
                                shell::WidgetBuilder::kPanelColor);
    bar.chipsText_ = &shell::WidgetBuilder::text(root, "chipsText", {0, 0}, {740, kHeight - 6}, 24);
    root.setActive(false);
    return bar;
}

void DealsRummyBottomBar::setData(bool isVisible, int64_t chips, int64_t time) {
    // Time away noted before this call must not be taken off the new countdown.
    pauseTime_ = 0;
    if (!isVisible) {
        updateText_ = false;
        node().setActive(false);
        return;
    }
    minBuyIn_ = chips;
    node().setActive(true);
    startTimer(static_cast<float>(time) / 1000.0f);
}

void DealsRummyBottomBar::startTimer(float time) {
    timeLeft_ = time;
    updateText_ = true;
    writeText();
}

void DealsRummyBottomBar::onAppResume(int64_t pauseTimeMs) {
    // The integer division drops the part second: 2999 ms away counts as 2 seconds.
    pauseTime_ = static_cast<float>(pauseTimeMs / 1000);
}

void DealsRummyBottomBar::update(float dt) {
    if (!updateText_)
        return;
    timeLeft_ -= dt + pauseTime_;
    pauseTime_ = 0;
    writeText();
    // 1.0 left still shows "1 seconds"; anything below that stops the count and hides the bar in
    // the same frame.
    if (timeLeft_ < 1) {
        updateText_ = false;
        node().setActive(false);
    }
}

void DealsRummyBottomBar::writeText() {
    // Cuts the fraction off, so 10.9 reads 10, and a countdown overshot by a long pause reads 0
    // rather than a negative number.
    const int64_t seconds = timeLeft_ > 0 ? static_cast<int64_t>(timeLeft_) : 0;
    if (engine::Text* t = chipsText_.get())
        t->setText(shell::ConversionUtility::getLocalizedNumber(static_cast<double>(minBuyIn_)) +
                   " game starts in " + std::to_string(seconds) + " seconds");
}

}  // namespace rummy
