/*
 * Draws the pots from the PokerPots model. Each public change goes to the model first and redraw()
 * then copies alpha, amount and visibility to the pot nodes, so the nodes hold no state of their
 * own apart from the last amount drawn. The chip bounce stands outside this path: it touches
 * neither the model nor redraw().
 */
#include "games/poker/views/PokerPotHolder.h"

#include "engine/Animator.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/SequenceHandle.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "games/poker/views/PokerChipLabel.h"
#include "games/poker/views/PokerTableView.h"
#include "shell/widgets/LabelTick.h"

namespace poker {

namespace {
// The main pot above the community cards, the side pots in a row below them, clear of the
// chairs' bets and check marks.
constexpr std::array<engine::Vec2, PokerPots::kPots> kPotPositions{
    {{4, 83}, {-220, -105}, {0, -105}, {220, -105}}};
}  // namespace

PokerPotHolder& PokerPotHolder::create(engine::Node& parent) {
    engine::Node& n = parent.addChild("PotHolder");
    PokerPotHolder& holder = n.addComponent<PokerPotHolder>();
    for (int32_t type = 0; type < PokerPots::kPots; ++type) {
        const PokerChipLabel pot = PokerChipLabel::create(n, "Pot" + std::to_string(type), potPosition(type),
                                                          26, 22, kShortFormAbove);
        Item& item = holder.items_[static_cast<std::size_t>(type)];
        item.node = pot.node;
        // The group fades chip and amount together, as redraw() sets one alpha for the whole pot.
        item.group = &pot.node->addComponent<engine::CanvasGroup>();
        item.label = pot.label;
        item.chip = pot.chip;
    }
    // Receives the trigger that playChipBounce() sets.
    n.addComponent<engine::Animator>();
    return holder;
}

engine::Vec2 PokerPotHolder::potPosition(int32_t potType) {
    // An unknown pot type gives the origin here, while potNode() and potChip() give null for it.
    return PokerPots::isPotType(potType) ? kPotPositions[static_cast<std::size_t>(potType)]
                                         : engine::Vec2{0, 0};
}

engine::Node* PokerPotHolder::potNode(int32_t potType) const {
    return PokerPots::isPotType(potType) ? items_[static_cast<std::size_t>(potType)].node : nullptr;
}

void PokerPotHolder::redraw() {
    for (int32_t type = 0; type < PokerPots::kPots; ++type) {
        Item& item = items_[static_cast<std::size_t>(type)];
        const PokerPots::Pot& pot = pots_.pot(type);
        item.group->setAlpha(pot.alpha);
        // redraw() also runs for changes of alpha or visibility alone, and the count must not
        // start again for those. A pot going from 0 to 500 ticks once; when it is highlighted
        // later, drawn is already 500 and the label is left alone.
        if (item.drawn != pot.amount) {
            item.drawn = pot.amount;
            item.label->setTick(pot.amount, true, false);
        }
        // Visibility comes from the model, not from the amount, so a hidden pot's label is still
        // kept up to date.
        item.node->setActive(pot.shown);
    }
}

void PokerPotHolder::handlePotUpdate(const std::vector<int64_t>& potSize, bool recon) {
    pots_.update(potSize, recon);
    redraw();
}

void PokerPotHolder::reset() {
    pots_.reset();
    redraw();
}

void PokerPotHolder::clearUnhandledPots(const std::vector<int32_t>& potTypes) {
    pots_.clearUnhandled(potTypes);
    redraw();
}

void PokerPotHolder::animateSidePot(int32_t potType) {
    // When the model answers false, nothing is redrawn.
    if (pots_.highlight(potType))
        redraw();
}

void PokerPotHolder::potAnimation(int32_t potType) {
    if (pots_.hide(potType))
        redraw();
}

}  // namespace poker

namespace poker {

engine::Node* PokerPotHolder::potChip(int32_t potType) const {
    return PokerPots::isPotType(potType) ? items_[static_cast<std::size_t>(potType)].chip : nullptr;
}

void PokerPotHolder::playChipBounce() {
    if (auto* animator = node().getComponent<engine::Animator>())
        animator->setTrigger(kBounceTrigger);
    engine::Node* chip = potChip(0);
    if (!chip)
        return;
    engine::TweenManager& tweens = engine().tweens();
    // Bets may land while the last bounce still runs. The old tween is killed before the scale is
    // set back, or it would write its own scale over the 1 and the new bounce would start part
    // grown.
    tweens.killTarget(chip);
    chip->setLocalScale(1);
    // The chip grows to 1.3 in 0.15 seconds and shrinks back in another 0.15. Naming the chip as
    // the target is what lets killTarget() above find this sequence at the next landing.
    tweens.sequence()
        .append(tweens.scale(*chip, {kBounceScale, kBounceScale, 1}, kBounceSeconds)
                    .setEase(engine::Ease::OutCubic))
        .append(tweens.scale(*chip, {1, 1, 1}, kBounceSeconds))
        .setTarget(chip)
        .setGroup(PokerTableView::kTweenGroup);
}

}  // namespace poker
