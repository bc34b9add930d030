/*
 * Moves chips and cards across the table with a fixed set of nodes that create makes once and
 * later flights reuse. Each chair has one amount label, shared by its bets to the pot and its
 * winnings from it; refills share a single chip, and each dealt card has its own back. A flight
 * first kills the tweens of its node, then places and shows it, and a completion callback hides
 * moving chips again. Dealt cards stay where they land until endDeal or stop. All tweens use the
 * table's tween group and have their node as target, which is how they are stopped.
 */
#include "games/poker/views/PokerChipFlights.h"

#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/TweenManager.h"
#include "games/poker/views/PokerTableView.h"
#include "shell/assets/Art.h"
#include "shell/media/AudioPlayer.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/widgets/LabelTick.h"
#include "table/widgets/CardView.h"

namespace poker {

namespace {
constexpr engine::Color kCardBack{0.62f, 0.10f, 0.14f, 1};
constexpr engine::Color kRefillChip{0.93f, 0.75f, 0.20f, 1};
// Amounts above this show in the short form, as the pots do.
constexpr int64_t kShortFormAbove = 99999;
}  // namespace

PokerChipFlights& PokerChipFlights::create(engine::Node& parent) {
    engine::Node& n = parent.addChild("ChipFlights");
    PokerChipFlights& flights = n.addComponent<PokerChipFlights>();
    for (int32_t chair = 0; chair < kChairs; ++chair) {
        PokerChipLabel& m = flights.moving_[static_cast<std::size_t>(chair)];
        m = PokerChipLabel::create(n, "MovingBet" + std::to_string(chair), {0, 0}, 20, 18, kShortFormAbove);
        // potToSeat fades the label through this group; without it the chips would stop at the
        // seat and never be hidden.
        m.node->addComponent<engine::CanvasGroup>();
    }
    for (std::size_t i = 0; i < kDealtCards; ++i) {
        // The tables' common card back, as the seats show theirs.
        engine::Image& back = shell::WidgetBuilder::image(n, "DealtCard" + std::to_string(i), kDeckPosition,
                                                          {46, 62}, kCardBack);
        shell::Art::show(back, table::CardView::kBackPicture);
        back.node().setActive(false);
        flights.dealt_[i] = &back.node();
    }
    flights.refill_ = &shell::WidgetBuilder::image(n, "RefillChips", {0, 0}, {36, 36}, kRefillChip).node();
    flights.refill_->setActive(false);
    return flights;
}

// A chair outside 0 to kChairs - 1 gives null, which launch turns into no flight at all.
engine::Node* PokerChipFlights::movingBet(int32_t chair) const {
    return chair >= 0 && chair < kChairs ? moving_[static_cast<std::size_t>(chair)].node : nullptr;
}

engine::Node* PokerChipFlights::dealtCard(std::size_t index) const {
    return index < kDealtCards ? dealt_[index] : nullptr;
}

// An active label means a flight under way, because landing hides it. Pots on their way to a seat
// count too, also while they fade.
bool PokerChipFlights::anyBetMoving() const {
    for (const PokerChipLabel& m : moving_)
        if (m.node && m.node->activeSelf())
            return true;
    return false;
}

// The common start of both label flights. A bad chair or an amount of 0 or less returns null, and
// the callers then do nothing.
engine::Node* PokerChipFlights::launch(int32_t chair, int64_t amount, const engine::Node& from) {
    engine::Node* m = movingBet(chair);
    if (!m || amount <= 0)
        return nullptr;
    // A new flight of the same chips replaces the one under way.
    engine().tweens().killTarget(m);
    // The amount is set before the label is shown, so the previous flight's number does not flash
    // up.
    moving_[static_cast<std::size_t>(chair)].label->setInitialValue(amount, true);
    m->setPosition(from.position());
    // An earlier pot flight may have left the label faded to 0, and a new flight would then be
    // invisible.
    if (auto* group = m->getComponent<engine::CanvasGroup>())
        group->setAlpha(1);
    m->setActive(true);
    return m;
}

void PokerChipFlights::betToPot(int32_t chair, const engine::Node& from, int64_t amount,
                                const engine::Node& pot) {
    if (engine::Node* m = launch(chair, amount, from))
        flyThenHide(*m, pot.position(), kBetFlightSeconds);
}

void PokerChipFlights::flyThenHide(engine::Node& chips, engine::Vec3 to, float seconds) {
    // The callback can run after the node is gone, so it keeps a Ref and looks the node up again.
    engine::Ref<engine::Node> node(&chips);
    engine()
        .tweens()
        .move(chips, to, seconds)
        .setTarget(&chips)
        .setGroup(PokerTableView::kTweenGroup)
        .onComplete([node] {
            if (engine::Node* n = node.get())
                n->setActive(false);
        });
}

// Two stages: the chips fly to the seat, and once there they slide down and fade at the same time.
// Both stages have the label as target, so a new launch for this chair stops whichever is running.
void PokerChipFlights::potToSeat(int32_t chair, const engine::Node& pot, const engine::Node& seat,
                                 int64_t amount, float seconds) {
    engine::Node* m = launch(chair, amount, pot);
    if (!m)
        return;
    engine::Ref<engine::Node> node(m);
    auto* group = m->getComponent<engine::CanvasGroup>();
    // Both end points are worked out now and kept as values, so the later stage does not need the
    // seat's node.
    const engine::Vec3 landed = seat.position();
    const engine::Vec3 below{landed.x, landed.y - kPotSlideDown, landed.z};
    engine()
        .tweens()
        .move(*m, landed, seconds)
        .setEase(engine::Ease::OutCubic)
        .setTarget(m)
        .setGroup(PokerTableView::kTweenGroup)
        .onComplete([self = engine::Ref<PokerChipFlights>(this), node, group, below] {
            engine::Node* n = node.get();
            PokerChipFlights* t = self.get();
            if (!n || !t || !group)
                return;
            // Credited, the chips sink into the seat as they fade.
            engine::TweenManager& tweens = t->engine().tweens();
            // The slide and the fade last equally long, so hiding the label at the end of the fade
            // alone is enough.
            tweens.move(*n, below, kPotFadeSeconds).setTarget(n).setGroup(PokerTableView::kTweenGroup);
            tweens.fade(*group, 0, kPotFadeSeconds)
                .setTarget(n)
                .setGroup(PokerTableView::kTweenGroup)
                .onComplete([node] {
                    if (engine::Node* done = node.get())
                        done->setActive(false);
                });
        });
}

void PokerChipFlights::refillToSeat(const engine::Node& from, const engine::Node& seat, float seconds) {
    engine::Node* chips = refill_;
    if (!chips)
        return;
    // There is one refill chip for the whole table, so a second refill takes it over from the
    // first.
    engine().tweens().killTarget(chips);
    chips->setPosition(from.position());
    chips->setActive(true);
    flyThenHide(*chips, seat.position(), seconds);
}

void PokerChipFlights::stopRefill() {
    engine().tweens().killTarget(refill_);
    refill_->setActive(false);
}

// Call once per card with a growing delay to deal in turn. The card is prepared at once but stays
// hidden until its delay has passed, so waiting cards do not show on the deck.
void PokerChipFlights::dealCard(std::size_t index, const engine::Node& to, float delaySeconds,
                                float seconds) {
    engine::Node* card = dealtCard(index);
    if (!card)
        return;
    engine::TweenManager& tweens = engine().tweens();
    tweens.killTarget(card);
    // It leaves the deck small and unturned, and lands the size of the seat's card, face down.
    card->setSize(to.rectSize());
    // The start is a local position in this layer, while the flight below ends at the target's
    // position(). Place, scale and rotation are all reset, since a deal that was cut short can
    // leave them halfway.
    card->setLocalPosition({kDeckPosition.x, kDeckPosition.y, 0});
    card->setLocalScale({kDealtStartScale, kDealtStartScale, 1});
    card->setLocalRotation(0);
    card->setActive(false);
    engine::Ref<engine::Node> node(card);
    // The interval and the callback run first; then move, scale and turn run side by side for the
    // same time. The turn of -360 is a full circle, so the card lands upright.
    tweens.sequence()
        .appendInterval(delaySeconds)
        .appendCallback([node] {
            if (engine::Node* n = node.get()) {
                n->setActive(true);
                shell::GamePlayUtils::playSound(shell::AudioPlayer::CARD_DISTRIBUTION);
            }
        })
        .append(tweens.move(*card, to.position(), seconds).setEase(engine::Ease::OutCubic))
        .join(tweens.scale(*card, {1, 1, 1}, seconds).setEase(engine::Ease::OutCubic))
        .join(tweens.rotateLocal(*card, -360, seconds, engine::RotateMode::Beyond360)
                  .setEase(engine::Ease::OutCubic))
        .setTarget(card)
        .setGroup(PokerTableView::kTweenGroup);
}

// Landed cards stay visible until this runs, so it is also what clears them once the seats show
// their own cards.
void PokerChipFlights::endDeal() {
    for (engine::Node* card : dealt_) {
        engine().tweens().killTarget(card);
        card->setActive(false);
    }
}

// Stops every flight wherever it is. The tweens are killed before the nodes are hidden, so a
// delayed card cannot switch itself on again afterwards.
void PokerChipFlights::stop() {
    endDeal();
    stopRefill();
    for (PokerChipLabel& m : moving_) {
        engine().tweens().killTarget(m.node);
        m.node->setActive(false);
    }
}

}  // namespace poker
