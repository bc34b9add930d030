/*
 * Builds the header's chip counter and runs its glow. The counter starts inactive and show brings
 * it up, with a new text if an amount is given. A press on the buy button goes through
 * onButtonClick to the callback handed to create. Both glow methods first kill the tweens on the
 * glow image, so one run at most is active.
 */
#include "games/poker/views/MainChipContainer.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "shell/assets/Art.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/util/ConversionUtility.h"

namespace poker {

namespace {
constexpr engine::Color kBox{0.08f, 0.10f, 0.14f, 1};
constexpr engine::Color kChip{0.93f, 0.75f, 0.20f, 1};
constexpr engine::Color kGlow{1, 1, 1, 0};
constexpr engine::Color kBuy{0.16f, 0.55f, 0.32f, 1};
}  // namespace

MainChipContainer& MainChipContainer::create(engine::Node& parent, std::function<void()> buy) {
    using shell::WidgetBuilder;
    engine::Node& root = parent.addChild(kNodeName);
    // Between the help button and the table's blinds line.
    root.setSize({240, 64});
    root.setLocalPosition({-290, 0, 0});
    root.addComponent<engine::Image>().setColor(kBox);
    Parts p;
    p.glowImg = &WidgetBuilder::image(root, "GlowImg", {0, 0}, {240, 64}, kGlow);
    p.glowImg->node().setActive(false);
    engine::Image& chip = WidgetBuilder::image(root, "ChipIcon", {-95, 0}, {36, 36}, kChip);
    shell::Art::show(chip, "ChipIconPoker");
    p.chipIcon = &chip.node();
    p.mainChipCount = &WidgetBuilder::text(root, "mainChipCount", {-10, 0}, {120, 50}, 24);
    p.buyButton = &WidgetBuilder::button(root, "BuyButton", {85, 0}, {56, 48}, "+", kBuy);
    auto& counter = root.addComponent<MainChipContainer>(p);
    counter.buy_ = std::move(buy);
    engine::Ref<MainChipContainer> self(&counter);
    p.buyButton->clicked.connect([self] {
        if (MainChipContainer* c = self.get())
            c->onButtonClick();
    });
    root.setActive(false);
    return counter;
}

// The limit itself is still written in full: 99,999 keeps its digits, while 100,000 takes the
// short form.
std::string MainChipContainer::chipText(int64_t chips) {
    return chips <= kFullDigitsUpTo
               ? shell::ConversionUtility::getLocalizedNumber(static_cast<double>(chips), true)
               : shell::ConversionUtility::getNormalizedNumber(chips, 2, 4);
}

void MainChipContainer::show(std::optional<int64_t> chips) {
    node().setActive(true);
    if (engine::Text* t = parts_.mainChipCount.get(); t && chips)
        t->setText(chipText(*chips));
}

void MainChipContainer::onButtonClick() {
    if (buy_)
        buy_();
}

void MainChipContainer::glowAnimation() {
    engine::Image* glow = parts_.glowImg.get();
    if (!glow)
        return;
    auto& tweens = engine().tweens();
    // A second pot restarts the glow rather than stacking another one on it.
    tweens.killTarget(glow);
    // A killed run can stop halfway through a fade, so the image goes back to fully transparent
    // before the new one starts.
    glow->setColor(kGlow);
    glow->node().setActive(true);
    // The whole run takes 3.7 seconds: the wait of 0.5, then two pulses of 0.8 up and 0.8 down.
    auto seq = tweens.sequence();
    seq.appendInterval(kGlowDelaySeconds);
    for (int i = 0; i < kGlowPulses; ++i)
        seq.append(tweens.fade(*glow, 1, kGlowPulseSeconds)).append(tweens.fade(*glow, 0, kGlowPulseSeconds));
    engine::Ref<engine::Image> ref(glow);
    // The glow image is the sequence's target, which is what lets killTarget find it on a restart
    // or in FadeGlowAnimation.
    seq.setTarget(glow).onComplete([ref] {
        if (engine::Image* g = ref.get())
            g->node().setActive(false);
    });
}

// Despite the name nothing fades. The tweens are killed first, as a running one would go on
// writing the alpha that is reset here.
void MainChipContainer::FadeGlowAnimation() {
    engine::Image* glow = parts_.glowImg.get();
    if (!glow)
        return;
    engine().tweens().killTarget(glow);
    glow->setColor(kGlow);
    glow->node().setActive(false);
}

}  // namespace poker
