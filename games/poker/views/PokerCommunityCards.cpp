/*
 * Deals the board from the community cards message and plays the winners' highlight at the end of
 * a hand. Each message replaces the codes, and CommunityCardPlan works from their number and
 * dealt_ to say which slots to deal and with what delays. A slot is then either placed open at
 * once or flown closed from the dealer by a scheduled call and a tween. The delayed steps are
 * booked on this component as "Deal", "Highlight" and "HighlightDone", so what is cancelled, one
 * name or all of them, decides what outlives a new deal, a reset or a resume.
 */
#include "games/poker/views/PokerCommunityCards.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/TweenManager.h"
#include "games/poker/messages/PokerMessage/DealCards.h"
#include "games/poker/model/CommunityCardPlan.h"
#include "games/poker/model/PokerCardCode.h"
#include "games/poker/views/PokerCardFlip.h"
#include "games/poker/views/PokerTableView.h"
#include "shell/media/AudioPlayer.h"
#include "shell/util/GamePlayUtils.h"
#include "table/widgets/CardView.h"

namespace poker {

namespace {
// The five slots from the left, 76 apart, a little left of the middle, on the view's line 45.
constexpr float kFirstSlot = -155, kSlotStep = 76, kSlotLine = 45;
// The one deal type that places the cards at once; any other value makes them fly.
constexpr int32_t kDealWithoutAnimation = 1000;
constexpr const char* kCardFolder = "PokerCards";
}  // namespace

PokerCommunityCards& PokerCommunityCards::create(engine::Node& parent, engine::Vec2 position) {
    engine::Node& n = parent.addChild("CommunityCards");
    n.setLocalPosition({position.x, position.y, 0});
    PokerCommunityCards& view = n.addComponent<PokerCommunityCards>();
    // The loop and card() go by kSlots while cards_ has a fixed five entries, so the two must
    // change together.
    for (int32_t slot = 0; slot < CommunityCardPlan::kSlots; ++slot) {
        table::CardView& card = table::CardView::create(n, "Card" + std::to_string(slot), kCardSize);
        card.sourceFolder = kCardFolder;
        card.setPosition(slotPosition(slot));
        card.node().setActive(false);
        view.cards_[static_cast<std::size_t>(slot)] = &card;
    }
    return view;
}

engine::Vec2 PokerCommunityCards::slotPosition(int32_t slot) {
    // Slot 0 lies at x -155, slot 2 at -155 + 2 * 76 = -3, the same x as the dealer's position,
    // and slot 4 at 149.
    return {kFirstSlot + static_cast<float>(slot) * kSlotStep, kSlotLine};
}

table::CardView* PokerCommunityCards::card(int32_t slot) const {
    return slot >= 0 && slot < CommunityCardPlan::kSlots ? cards_[static_cast<std::size_t>(slot)] : nullptr;
}

std::string PokerCommunityCards::code(int32_t slot) const {
    const table::CardView* c = card(slot);
    // reset() hides a card without clearing its data, so a code counts only while its card is
    // active.
    return c && c->node().activeSelf() ? c->getCardData() : std::string();
}

void PokerCommunityCards::handleCommunityCards(const PokerMessage::DealCards& dc) {
    // The message is read as the whole board, not just the new cards: the codes start afresh while
    // dealt_ stays. A null entry still takes its place in the list, so the cards after it keep
    // their slots.
    codes_.clear();
    if (dc.communityCard)
        for (const auto& c : *dc.communityCard)
            codes_.push_back(PokerCardCode::toCardCode(c.value_or("")));
    if (!codes_.empty())
        showCards(dc.dealType != kDealWithoutAnimation);
}

void PokerCommunityCards::showCards(bool animate) {
    const CommunityCardPlan::Deal deal =
        CommunityCardPlan::deal(codes_.size(), static_cast<std::size_t>(dealt_));
    if (deal.resetWinAnimation)
        resetWinAnimation();
    for (const CommunityCardPlan::Card& c : deal.cards) {
        // Keeps dealt_ within the five slots whatever the plan lists.
        if (dealt_ >= CommunityCardPlan::kSlots)
            break;
        // Counted when the card is booked, not when it lands, so the plan for a message arriving
        // in between already knows of it and resetOnResume() places it too.
        ++dealt_;
        if (animate)
            flyCard(c.slot, c.startDelay, c.flipDelay);
        else
            placeCard(c.slot, true);
    }
}

void PokerCommunityCards::placeCard(int32_t slot, bool open) {
    table::CardView* c = card(slot);
    // With three codes, slots 0 to 2 can be placed; a call for slot 3 or 4 changes nothing.
    if (!c || static_cast<std::size_t>(slot) >= codes_.size())
        return;
    c->changeCard(table::CardData(codes_[static_cast<std::size_t>(slot)], false, open),
                  table::CardCategory::OPENCARD, !open);
    // The sides now, not at the card's first frame.
    open ? c->displayAsOpenCard(true) : c->displayAsClosedCard(true);
    PokerCardFlip::settle(*c);
    c->setPosition(slotPosition(slot));
    c->ActDeactGreyoutImag(false);
    c->node().setActive(true);
}

void PokerCommunityCards::flyCard(int32_t slot, float startDelay, float flipDelay) {
    table::CardView* c = card(slot);
    if (!c)
        return;
    // The slot stays hidden through the start delay; placeCard() shows it again when the flight
    // begins.
    c->node().setActive(false);
    engine::Ref<PokerCommunityCards> self(this);
    engine().scheduler().invoke(*this, "Deal", startDelay, [self, slot, flipDelay] {
        PokerCommunityCards* t = self.get();
        table::CardView* card = t ? t->card(slot) : nullptr;
        if (!card)
            return;
        // placeCard() also moves the card to its slot, so the dealer's position has to be set
        // after it or the flight would have no distance to cover.
        t->placeCard(slot, false);
        card->setPosition(kDealerPosition);
        const engine::Vec2 to = slotPosition(slot);
        // With a start delay of 0.2 the card lands 0.7 seconds after the deal, and only then is
        // flipDelay handed to the flip.
        t->engine()
            .tweens()
            .moveLocal(card->node(), {to.x, to.y, 0}, kFlightSeconds)
            .setEase(engine::Ease::OutCubic)
            .setGroup(PokerTableView::kTweenGroup)
            .onComplete([self, slot, flipDelay] {
                if (PokerCommunityCards* t = self.get())
                    if (table::CardView* card = t->card(slot)) {
                        card->setPosition(slotPosition(slot));
                        shell::GamePlayUtils::playSound(shell::AudioPlayer::CARD_DISTRIBUTION);
                        PokerCardFlip::openBoardCard(*card, flipDelay);
                    }
            });
    });
}

// Called from showCards() this runs before dealt_ grows, so it touches just the slots dealt
// earlier. "HighlightDone" is left booked, so a waiting winner sequence still gets its call.
void PokerCommunityCards::resetWinAnimation() {
    engine().scheduler().cancel(*this, "Highlight");
    for (int32_t slot = 0; slot < dealt_; ++slot)
        if (table::CardView* c = card(slot)) {
            PokerCardFlip::settle(*c);
            c->setPosition(slotPosition(slot));
            c->ActDeactGreyoutImag(false);
        }
}

void PokerCommunityCards::reset() {
    // This drops "HighlightDone" as well: the done callback of a highlight still running is not
    // called after a reset.
    engine().scheduler().cancelAll(*this);
    codes_.clear();
    dealt_ = 0;
    // The entries are used without a null check, which relies on create() having filled all five.
    for (table::CardView* c : cards_) {
        PokerCardFlip::settle(*c);
        c->ActDeactGreyoutImag(false);
        c->node().setActive(false);
    }
}

void PokerCommunityCards::resetOnResume() {
    // The booked calls go first, because a late "Deal" would turn its card face down again and fly
    // it in from the dealer a second time.
    engine().scheduler().cancelAll(*this);
    for (int32_t slot = 0; slot < dealt_; ++slot)
        placeCard(slot, true);
}

void PokerCommunityCards::performWinAnimation(const std::vector<std::string>& winningCards,
                                              std::function<void()> done) {
    // Here done runs inside this call, before it returns, so the caller must be ready for that.
    if (winningCards.empty()) {
        done();
        return;
    }
    std::vector<std::string> shown;
    // Hidden slots add an empty string, so an index in shown is also the slot number the highlight
    // hands back.
    for (int32_t slot = 0; slot < CommunityCardPlan::kSlots; ++slot)
        shown.push_back(code(slot));
    std::vector<std::string> winning;
    // Converted as the dealt codes were, so that both lists are written alike when they are
    // compared.
    for (const std::string& w : winningCards)
        winning.push_back(PokerCardCode::toCardCode(w));
    const CommunityCardPlan::Highlight h = CommunityCardPlan::highlight(shown, winning);
    for (const int32_t slot : h.losing)
        if (table::CardView* c = card(slot); c && c->node().activeSelf())
            c->ActDeactGreyoutImag(true);
    // Played before the check for winners on the board, so it is also heard when the winning cards
    // are all in the players' hands.
    shell::GamePlayUtils::playSound(shell::AudioPlayer::WINTYPE1);
    if (h.winning.empty()) {
        done();
        return;
    }
    for (const int32_t slot : h.winning) {
        table::CardView* c = card(slot);
        const engine::Vec2 at = slotPosition(slot);
        // Brought to the front of its siblings so that the neighbouring cards do not cover it as
        // it rises.
        c->node().setAsLastSibling();
        engine()
            .tweens()
            .moveLocal(c->node(), {at.x, at.y + kLift, 0}, kLiftSeconds)
            .setGroup(PokerTableView::kTweenGroup);
    }
    // The cards settle back and the sequence goes on on a delayed call, not on the tweens, so a
    // tween killed on the way never holds the winner sequence.
    engine::Ref<PokerCommunityCards> self(this);
    // The cards rise until 0.5 seconds, stay up until 3.5 - 0.5 = 3.0 and are back in their slots
    // at 3.5, when "HighlightDone" is due.
    engine().scheduler().invoke(*this, "Highlight", kHighlightSeconds - kLiftSeconds,
                                [self, slots = h.winning] {
                                    if (PokerCommunityCards* t = self.get())
                                        for (const int32_t slot : slots)
                                            if (table::CardView* c = t->card(slot)) {
                                                const engine::Vec2 at = slotPosition(slot);
                                                t->engine()
                                                    .tweens()
                                                    .moveLocal(c->node(), {at.x, at.y, 0}, kLiftSeconds)
                                                    .setGroup(PokerTableView::kTweenGroup);
                                            }
                                });
    // Apart from the looks a repeated deal resets: the sequence goes on whatever the cards did.
    engine().scheduler().invoke(*this, "HighlightDone", kHighlightSeconds, [self, done = std::move(done)] {
        if (PokerCommunityCards* t = self.get())
            t->resetWinAnimation();
        // Outside the check on the view, and after the cards are reset, so whatever done starts
        // finds the board back in order.
        done();
    });
}

}  // namespace poker
