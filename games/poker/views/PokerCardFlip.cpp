/*
 * Turns a card by tweening its node's x scale to 0, swapping the side while nothing shows, and
 * scaling back out. Both flips first kill the node's tweens and start from scale 1, so a restarted
 * flip never inherits a half-narrowed card. The node is the sequence's target, which is how
 * settle() finds and ends it.
 */
#include "games/poker/views/PokerCardFlip.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/SequenceHandle.h"
#include "engine/TweenManager.h"
#include "games/poker/views/PokerTableView.h"
#include "table/widgets/CardView.h"

namespace poker {

namespace {
constexpr float kEdge = PokerCardFlip::kUnit * 0.15f;
constexpr float kBounce = PokerCardFlip::kUnit * 0.3f;

// Holds the card weakly, because the card can be destroyed before the sequence reaches this step.
std::function<void()> showFront(table::CardView& card) {
    return [ref = engine::Ref<table::CardView>(&card)] {
        if (table::CardView* c = ref.get())
            c->displayAsOpenCard(true);
    };
}
}  // namespace

void PokerCardFlip::openBoardCard(table::CardView& card, float delaySeconds) {
    engine::Node& n = card.node();
    engine::TweenManager& tweens = n.engine().tweens();
    tweens.killTarget(&n);
    n.setLocalScale(1);
    tweens.sequence()
        .appendInterval(delaySeconds)
        .append(tweens.scale(n, {0, 1, 1}, kEdge).setEase(engine::Ease::Linear))
        .appendCallback(showFront(card))
        .append(tweens.scale(n, {1.2f, 1.2f, 1}, kBounce).setEase(engine::Ease::Linear))
        .append(tweens.scale(n, {1, 1, 1}, kEdge).setEase(engine::Ease::Linear))
        .setTarget(&n)
        .setGroup(PokerTableView::kTweenGroup);
}

void PokerCardFlip::openHoleCard(table::CardView& card) {
    engine::Node& n = card.node();
    engine::TweenManager& tweens = n.engine().tweens();
    tweens.killTarget(&n);
    n.setLocalScale(1);
    tweens.sequence()
        .append(tweens.scale(n, {0, 1, 1}, kEdge).setEase(engine::Ease::Linear))
        .appendCallback(showFront(card))
        .append(tweens.scale(n, {1, 1, 1}, kEdge).setEase(engine::Ease::Linear))
        .setTarget(&n)
        .setGroup(PokerTableView::kTweenGroup);
}

// Restores the scale only. A card stopped before its edge still shows its old side, so the caller
// sets the side itself, as PokerCommunityCards::placeCard does.
void PokerCardFlip::settle(table::CardView& card) {
    card.node().engine().tweens().killTarget(&card.node());
    card.node().setLocalScale(1);
}

}  // namespace poker
