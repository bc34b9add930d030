/*
 * Steps through a row of symbols while its node is shown. Enabling starts the run, update moves it
 * on once per delay, and disabling puts the timer, step and symbols back, so the next showing
 * begins afresh.
 */
#include "games/twentynine/views/TrumpFiguring.h"

#include "engine/Animator.h"
#include "engine/Node.h"

namespace twentynine {

void TrumpFiguring::showSymbol(int index) {
    // A step past the end of the row, or one with a null node, is skipped without stopping the
    // run.
    if (index < 0 || static_cast<std::size_t>(index) >= symbols_.size() ||
        !symbols_[static_cast<std::size_t>(index)])
        return;
    engine::Node& symbol = *symbols_[static_cast<std::size_t>(index)];
    symbol.setActive(true);
    if (auto* animator = symbol.getComponent<engine::Animator>())
        animator->setTrigger(kStartTrigger);
}

void TrumpFiguring::onEnable() {
    InitFiguringAnim();
}

void TrumpFiguring::InitFiguringAnim() {
    showSymbol(counter_);
    startAnim_ = true;
}

void TrumpFiguring::onDisable() {
    startAnim_ = false;
    timer_ = 0;
    counter_ = 0;
    for (engine::Node* symbol : symbols_)
        if (symbol)
            symbol->setActive(false);
}

void TrumpFiguring::DisableFiguringAnim() {
    // The reset is made directly here and bears being run twice.
    onDisable();
    node().setActive(false);
}

void TrumpFiguring::update(float dt) {
    if (!startAnim_)
        return;
    timer_ += dt;
    if (timer_ < delay_)
        return;
    // The timer drops to zero and keeps no remainder, so a long frame still moves only one step.
    // With a delay of 0.3 the last step comes after about 0.9 seconds.
    timer_ = 0;
    ++counter_;
    showSymbol(counter_);
    if (counter_ < kEndStep)
        return;
    if (isQuestAnim_) {
        DisableFiguringAnim();
        return;
    }
    // Steps 0 to 3 are already showing, so these two complete a row of six.
    showSymbol(4);
    showSymbol(5);
    startAnim_ = false;
}

}  // namespace twentynine
