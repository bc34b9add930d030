/*
 * Shows the player's hand as a pool of card views and turns touches into moves, groupings and
 * messages. Slot i of gestures_ is drawn by views_[i], with its flight in moves_[i] and that
 * flight's goal in goals_[i]. Touch handlers pass the pointer to gestures_, which works on the
 * slots and calls back; place then brings the views to the slots, and layoutBars fits the bars to
 * the groups. dealComplete_ holds one waiting continuation, which layoutCards runs. Picks and
 * confirmed discards turn touchEnabled off and several paths turn it on, so a new path has to
 * settle it too.
 */
#include "games/rummy/views/RummyHandCards.h"

#include <algorithm>
#include <memory>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/SequenceHandle.h"
#include "engine/TweenManager.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/RummyGameUtils.h"
#include "games/rummy/messages/GroupCards.h"
#include "games/rummy/messages/RummyMessage/Discard.h"
#include "games/rummy/messages/RummyMessage/Finish.h"
#include "games/rummy/messages/RummyMessage/StakeUpdateReq.h"
#include "games/rummy/views/RummyDropOnHandCards.h"
#include "games/rummy/views/RummyGroupHolder.h"
#include "shell/media/AudioPlayer.h"
#include "shell/state/GameData.h"
#include "shell/util/LocalStorageUtility.h"
#include "transport/ClientServices.h"

namespace rummy {

namespace {

using LS = shell::LocalStorageUtility;
using table::CardCategory;
// Local storage keys with which sendDiscard limits how often a discard waits behind the finish
// hint.
constexpr const char* kTip3Shown = "Rummy_Objective_ToolTip3_Shown";
constexpr const char* kTip3Count = "Rummy_Objective_ToolTip3_Count";

bool isJoker(const std::string& code) {
    return RummyGameData::Instance().isJokerCard(code);
}

void play(const char* clip) {
    if (shell::AudioPlayer* audio = shell::AudioPlayer::instance())
        audio->playSound(clip, 0);
}

// Compared exactly, so a card caught halfway through its change of pose counts as out of pose and
// layoutCards turns it again.
bool inHandPose(const table::CardView& card) {
    return card.cardScale() == 1 && card.euler().x == 0;
}

}  // namespace

RummyHandCards& RummyHandCards::create(engine::Node& parent) {
    engine::Node& node = parent.addChild(kName);
    RummyHandCards& hand = node.addComponent<RummyHandCards>();
    for (std::size_t i = 0; i < hand.views_.size(); ++i) {
        table::CardView& card = table::CardView::create(node, "Card" + std::to_string(i));
        card.placeJokerMark(RummyGameData::JOKER_MARK_AT, RummyGameData::JOKER_MARK_SIZE);
        card.node().setActive(false);
        hand.views_[i] = &card;
    }
    RummyHandCardsModel& model = RummyHandCardsModel::Instance();
    model.Init(13);
    // The model outlives the table scene; what it held were the last hand's cards.
    model.clearCards();
    hand.gestures_.emplace(model, parent.engine().clock());
    engine::Ref<RummyHandCards> self(&hand);
    hand.gestures_->onThrow = [self](HandCardSlot& card, const CardGroups& groups) {
        if (RummyHandCards* view = self.get())
            view->throwToPile(card, groups);
    };
    // Goes through selectionChanged, so the add-here buttons are brought up to date before the
    // outside listener hears of the count.
    hand.gestures_->onSelectedCount = [self](int32_t count) {
        if (RummyHandCards* view = self.get())
            view->selectionChanged(count);
    };
    hand.gestures_->onPickFirst = [self] {
        if (RummyHandCards* view = self.get(); view && view->onPickFirst)
            view->onPickFirst();
    };
    return hand;
}

void RummyHandCards::onDestroy() {
    // The model refers to this hand's cards, which go with it.
    RummyHandCardsModel::Instance().clearCards();
}

// ---------------------------------------------------------------- views

table::CardView* RummyHandCards::viewOf(const HandCardSlot& slot) const {
    // The slot has to be an element of the gestures' own array, not a copy, because its offset
    // from the array's start is the view's index: the fourth slot gives views_[3].
    const auto& slots = gestures_->slots();
    const auto index = static_cast<std::size_t>(&slot - slots.data());
    return index < views_.size() ? views_[index].get() : nullptr;
}

std::vector<table::CardView*> RummyHandCards::cards() const {
    std::vector<table::CardView*> out;
    for (HandCardSlot* slot : const_cast<RummyHandGestures&>(*gestures_).handOrder())
        if (table::CardView* view = viewOf(*slot))
            out.push_back(view);
    return out;
}

table::CardView* RummyHandCards::findCard(const std::string& code) const {
    for (table::CardView* card : cards())
        if (card->getCardData() == code)
            return card;
    return nullptr;
}

bool RummyHandCards::isShowing() const {
    return std::any_of(gestures_->slots().begin(), gestures_->slots().end(),
                       [](const HandCardSlot& slot) { return slot.shown; });
}

// Three kinds of motion count: deal_, which also covers the wait between the flips and the sort; a
// picked card still marked as flying; and the flight of a single view, even one to the pile.
bool RummyHandCards::isAnimating() const {
    const HandCardSlot* picked = gestures_->pickedCard();
    return deal_.isActive() || (picked && picked->flying) ||
           std::any_of(moves_.begin(), moves_.end(),
                       [](const engine::TweenHandle& m) { return m.isActive(); });
}

// Gives the slot's view a fresh start: old tweens ended, loading circle off, face and category
// set. Position and listener are left to the caller.
void RummyHandCards::bind(const HandCardSlot& slot, CardCategory category, bool open) {
    table::CardView* view = viewOf(slot);
    if (!view)
        return;
    const auto index = static_cast<std::size_t>(&slot - gestures_->slots().data());
    // A view leaving for another card ends the flight it was on, so its continuation still runs.
    moves_[index].kill(true);
    engine().tweens().killTarget(&view->node());
    view->node().setActive(true);
    view->showLoadingCircle(false);
    table::CardData data = slot.data;
    data.setIsOpenCard(open);
    view->changeCard(data, category, !open);
    view->setCategoricView(category);
    view->updateJokerView();
}

// Unlike bind, this kills a running flight without completing it, so its continuation does not run
// for a card that is gone. The listener stays cleared until place or a deal sets it again.
void RummyHandCards::hideView(std::size_t index) {
    if (index >= views_.size())
        return;
    moves_[index].kill();
    if (table::CardView* view = views_[index].get()) {
        engine().tweens().killTarget(&view->node());
        view->showLoadingCircle(false);
        view->addListener(nullptr);
        view->node().setActive(false);
    }
}

// Killing the old flight drops its onComplete as well, so a caller that needs one has to attach it
// after this call, as place and flyToPile do. The goal is recorded for place to compare against.
void RummyHandCards::moveTo(std::size_t index, engine::Vec2 to, float seconds) {
    table::CardView* view = views_[index].get();
    if (!view)
        return;
    moves_[index].kill();
    goals_[index] = to;
    engine::Node& node = view->node();
    moves_[index] = engine()
                        .tweens()
                        .moveLocal(node, {to.x, to.y, 0}, seconds)
                        .setEase(engine::Ease::OutQuad)
                        .setSnapping(true)
                        .setTarget(&node)
                        .setGroup(kRummyTweenGroup);
}

// Brings the views to their slots; zero or negative seconds jump there and stop running flights.
// Views whose slot is not in handOrder are renamed but neither moved nor hidden.
void RummyHandCards::place(float seconds) {
    const auto order = gestures_->handOrder();
    const HandCardSlot* lifted = gestures_->isMoving() ? gestures_->movingCard() : nullptr;
    const HandCardSlot* base = gestures_->slots().data();
    std::array<bool, RummyHandGestures::POOL_SIZE> named{};
    std::size_t n = 0;
    for (HandCardSlot* slot : order) {
        const auto index = static_cast<std::size_t>(slot - base);
        table::CardView* view = views_[index].get();
        if (!view)
            continue;
        // The automation hook reads the hand left to right as Card0, Card1, ...
        view->node().setName("Card" + std::to_string(n++));
        named[index] = true;
        view->node().setActive(true);
        view->setZIndex(slot->z);
        // A card still flying in takes no touches.
        view->addListener(slot->hasListeners() ? this : nullptr);
        const engine::Vec2 target{slot->x, slot->y};
        if (slot == lifted || seconds <= 0) {
            moves_[index].kill();
            goals_[index] = target;
            view->setPosition(target);
        } else if (moves_[index].isActive() ? goals_[index] != target : view->cardPosition() != target) {
            // Reached just when the goal has changed. A drag calls place again and again: a card
            // already flying to 120 keeps its flight, while one whose slot has moved to 180 starts
            // anew from where it is.
            moveTo(index, target, seconds);
        }
        if (slot->z != slot->restZ && slot != lifted) {
            // A lowered card takes its place in the drawing order once it is down.
            if (seconds <= 0 || !moves_[index].isActive()) {
                slot->z = slot->restZ;
                view->setZIndex(slot->z);
            } else {
                engine::Ref<RummyHandCards> self(this);
                moves_[index].onComplete([self, index] {
                    RummyHandCards* hand = self.get();
                    if (!hand || !hand->gestures_)
                        return;
                    HandCardSlot& settled = hand->gestures_->slot(index);
                    settled.z = settled.restZ;
                    if (table::CardView* v = hand->views_[index].get())
                        v->setZIndex(settled.z);
                });
            }
        }
    }
    // Numbering goes on through the unused views, so names stay unique: with ten cards in the hand
    // the first unused view becomes Card10.
    for (std::size_t index = 0; index < views_.size(); ++index)
        if (!named[index])
            if (table::CardView* view = views_[index].get())
                view->node().setName("Card" + std::to_string(n++));
}

// The lifted card keeps its look while the rest are brought to the hand's category and pose.
// `animateBars` also decides whether layoutBars turns touches back on.
void RummyHandCards::layoutCards(float seconds, bool animateBars) {
    for (HandCardSlot* slot : gestures_->handOrder())
        if (table::CardView* view = viewOf(*slot); view && slot != gestures_->movingCard()) {
            view->changeCategoryTo(CardCategory::HANDCARD);
            if (!inHandPose(*view))
                view->deckPerspectiveAnim(true, seconds > 0, true);
        }
    place(seconds);
    layoutBars(animateBars);
    if (dealComplete_) {
        // Moved out and cleared before the call, since the continuation may set a new one or lay
        // out the hand again. It runs once the flights have started, not when they end.
        Done done = std::move(dealComplete_);
        dealComplete_ = nullptr;
        done();
    }
}

void RummyHandCards::layoutBars(bool animate) {
    RummyGroupHolder* holder = holder_.get();
    if (!holder) {
        // With no bars to wait for, nothing else here would give the touches back.
        if (animate)
            gestures_->touchEnabled = true;
        return;
    }
    std::vector<int32_t> sizes;
    std::vector<bool> valid;
    const RummyHandCardsModel& model = RummyHandCardsModel::Instance();
    for (const auto& group : gestures_->grouping()) {
        // Has to come before the size is pushed: sizes.size() is then this group's own index, 0
        // for the first.
        valid.push_back(model.isValidSet(static_cast<int32_t>(sizes.size())));
        sizes.push_back(static_cast<int32_t>(group.size()));
    }
    if (!animate) {
        holder->groupCreation(sizes, valid);
    } else {
        // The hand takes touches again once the bars have risen under the new groups.
        engine::Ref<RummyHandCards> self(this);
        holder->groupCreation(sizes, valid, true, [self] {
            if (RummyHandCards* hand = self.get())
                hand->gestures_->touchEnabled = true;
        });
    }
    // groupCreation puts down the buttons of the bars it places, so they are raised again from the
    // current selection.
    refreshAddHere();
}

// ---------------------------------------------------------------- dealing

void RummyHandCards::setHandCards(const CardGroups& cards, int64_t tableID) {
    RummyHandCardsModel::Instance().setTableID(tableID);
    for (std::size_t i = 0; i < views_.size(); ++i)
        hideView(i);
    // The model takes the hand now; the views show when it is dealt.
    gestures_->fill(cards, isJoker);
    gestures_->rearrange();
}

void RummyHandCards::dealCards(const CardGroups& cards, bool animate, Done done) {
    // Set before clearCards, which leaves this field alone. The animated deal carries it through
    // the flips to sortCards; the other path hands it over below.
    dealComplete_ = std::move(done);
    clearCards();
    gestures_->fill(cards, isJoker);
    gestures_->rearrange();
    const RummyGameData& data = RummyGameData::Instance();
    const engine::Vec2 deck{data.centerDeckPosition.x,
                            data.centerDeckPosition.y + static_cast<float>(data.closedDeckHeight)};
    for (HandCardSlot* slot : gestures_->handOrder()) {
        bind(*slot, animate ? CardCategory::DECKCARD : CardCategory::HANDCARD, !animate);
        if (table::CardView* view = viewOf(*slot)) {
            // Without the animation the cards start in their places and the sort slides them.
            view->setPosition(animate ? deck : engine::Vec2{slot->x, slot->y});
            view->addListener(this);
        }
    }
    if (animate) {
        showDealAnimation();
        return;
    }
    layoutBars(false);
    // Sorting may change the groups, so the bars are laid out again inside this call. The
    // continuation runs there too, and touches come on right after it without waiting for the
    // bars.
    sortCards(std::move(dealComplete_));
    gestures_->touchEnabled = true;
}

void RummyHandCards::showDealAnimation() {
    engine::TweenManager& tw = engine().tweens();
    const auto order = gestures_->handOrder();
    const std::size_t n = order.size();
    engine::SequenceHandle seq = tw.sequence();
    // Shared by the onStart callbacks, which outlive this function. They count the starts and
    // sound at every second one, so 13 cards give 7 sounds.
    auto started = std::make_shared<int>(0);
    // Dealt from the right: the b-th card dealt waits b steps, and every card's times are
    // placed on one timeline that is eased as a whole, so its clock runs fast at first.
    float end = 0;
    for (std::size_t b = 0; b < n; ++b) {
        // With 13 cards, b = 0 takes order[12], the rightmost, and b = 12 takes order[0].
        const HandCardSlot& slot = *order[n - 1 - b];
        table::CardView* view = viewOf(slot);
        if (!view)
            continue;
        engine::Ref<table::CardView> card(view);
        const float delay = static_cast<float>(b) * DEAL_STEP;
        seq.insertCallback(delay, [card] {
            if (table::CardView* c = card.get())
                c->deckPerspectiveAnim(true, true, true);
        });
        seq.insert(delay, tw.moveLocal(view->node(), {slot.x, slot.y, 0}, DEAL_MOVE)
                              .setSnapping(true)
                              .setTarget(&view->node())
                              .onStart([started] {
                                  if ((*started)++ % 2 == 0)
                                      play(shell::AudioPlayer::CARD_DEAL);
                              }));
        seq.insertCallback(delay + DEAL_TURN_UP_AT, [card, b] {
            if (table::CardView* c = card.get()) {
                c->setZIndex(static_cast<int>(b));
                c->changeCategoryTo(CardCategory::HANDCARD);
            }
        });
        end = delay + DEAL_MOVE;
    }
    engine::Ref<RummyHandCards> self(this);
    seq.insertCallback(end, [self] {
        if (RummyHandCards* hand = self.get())
            hand->flipAllCards();
    });
    seq.setEase(engine::Ease::OutQuad).setTarget(this).setGroup(kRummyTweenGroup);
    // Kept so that clearCards and a resume can stop the deal midway, callbacks included.
    deal_ = seq;
}

void RummyHandCards::flipAllCards() {
    const auto order = gestures_->handOrder();
    const int n = static_cast<int>(order.size());
    for (int k = 0; k < n; ++k)
        if (table::CardView* view = viewOf(*order[static_cast<std::size_t>(n - 1 - k)]))
            view->flipCard(true, static_cast<float>(k + 1) * FLIP_STEP, n - 1 - k, k % 2 == 0,
                           shell::AudioPlayer::HAND_CARD_FLIP, nullptr, true, CardCategory::HANDCARD);
    engine::Ref<RummyHandCards> self(this);
    // Takes over the deal's handle, so isAnimating stays true through the wait and clearCards can
    // still cancel the sort. The wait has a fixed length and does not follow the flips, so
    // SORT_AFTER_FLIP has to be kept in step with FLIP_STEP.
    deal_ = engine()
                .tweens()
                .delayedCall(SORT_AFTER_FLIP,
                             [self] {
                                 if (RummyHandCards* hand = self.get()) {
                                     play(shell::AudioPlayer::AUTO_SORT);
                                     hand->sortCards(std::move(hand->dealComplete_));
                                 }
                             })
                .setTarget(this)
                .setGroup(kRummyTweenGroup);
}

void RummyHandCards::sortCards(Done done) {
    dealComplete_ = std::move(done);
    // A single group gets rising bars, and layoutBars gives the touches back once they are up. An
    // empty hand takes the other branch.
    if (RummyHandCardsModel::Instance().getHandCards().size() == 1) {
        gestures_->sortCards();
        layoutCards(0.2f, true);
    } else {
        // A saved grouping is laid out as it came. No bars rise after it, so the hand takes
        // touches now; otherwise a dealt grouped hand would stay untouchable.
        gestures_->sortCards();
        layoutCards(0, false);
        gestures_->touchEnabled = true;
    }
}

// Stops what could still act on the old cards, the deal and a waiting discard, before the slots
// are emptied. dealComplete_ is not touched, because dealCards sets it just before calling this.
void RummyHandCards::clearCards() {
    deal_.kill();
    if (attachedNode())
        engine().scheduler().cancel(*this, kSendDiscard);
    if (RummyGroupHolder* holder = holder_.get())
        holder->clearEverything();
    gestures_->fill({}, isJoker);
    for (std::size_t i = 0; i < views_.size(); ++i)
        hideView(i);
    if (RummyDropOnHandCards* overlay = dropOverlay_.get())
        overlay->hideDropState();
}

CardGroups RummyHandCards::handCardsData() const {
    return RummyHandCardsModel::Instance().getHandCardsData(nullptr);
}

// Rebuilds the views from the slots without replaying the deal. Each card's data is made anew, so
// that its joker flag matches what the game data says now.
void RummyHandCards::setCardsPositionAfterResume() {
    for (std::size_t i = 0; i < views_.size(); ++i)
        hideView(i);
    deal_.kill();
    gestures_->rearrange();
    for (HandCardSlot* slot : gestures_->handOrder()) {
        slot->data = table::CardData(slot->data.cardValue(), isJoker(slot->data.cardValue()), true);
        bind(*slot, CardCategory::HANDCARD, true);
        if (table::CardView* view = viewOf(*slot))
            view->deckPerspectiveAnim(true, false, true);
    }
    place(0);
    layoutBars(false);
    // Passing null drops a continuation still waiting from a deal that was cut off.
    sortCards(nullptr);
    gestures_->touchEnabled = true;
}

// ---------------------------------------------------------------- picks and discards

void RummyHandCards::pickACard(const std::string& card, bool isOpenCard) {
    gestures_->touchEnabled = false;
    // The card picked before, if it is still in the hand, leaves without a flight.
    if (const HandCardSlot* before = gestures_->pickedCard())
        hideView(static_cast<std::size_t>(before - gestures_->slots().data()));
    HandCardSlot* slot = gestures_->pickCard(card, isJoker(card));
    if (!slot) {
        place(0);
        return;
    }
    const RummyGameData& data = RummyGameData::Instance();
    bind(*slot, CardCategory::DECKCARD, isOpenCard);
    table::CardView* view = viewOf(*slot);
    if (view)
        view->setPosition(
            isOpenCard ? data.openDeckPosition
                       : engine::Vec2{data.closedDeckPosition.x,
                                      data.closedDeckPosition.y + static_cast<float>(data.closedDeckHeight)});
    engine::Ref<RummyHandCards> self(this);
    // `land` tells the gestures that the card has arrived, then settles the hand. A card already
    // flying to the same goal keeps its slower flight, as place starts a new one just for a
    // changed goal.
    auto land = [self] {
        if (RummyHandCards* hand = self.get()) {
            hand->gestures_->landPicked();
            hand->place(0.1f);
        }
    };
    if (isOpenCard) {
        // layoutCards runs this as soon as the flight has started, so a card from the open deck
        // counts as landed while it is still on its way.
        dealComplete_ = land;
    } else {
        // Face down from the closed deck; it turns up as it flies and takes touches once it has.
        engine::Ref<table::CardView> cardRef(view);
        const int total = RummyHandCardsModel::Instance().getTotalCards();
        // Also run by layoutCards, so that the flip begins after the category and pose have been
        // set for the hand; `land` then waits for the flip.
        dealComplete_ = [cardRef, land, total] {
            if (table::CardView* c = cardRef.get())
                c->flipCard(true, 0.25f, total, true, "", land, true, CardCategory::HANDCARD);
            else
                land();
        };
    }
    layoutCards(isOpenCard ? 0.3f : 0.5f, false);
}

void RummyHandCards::discardACard(const std::string& card, Done done) {
    if (card.empty())
        return;
    gestures_->touchEnabled = false;
    // A confirmation for a card the hand does not hold takes nothing off and calls nothing.
    if (!gestures_->cardToTakeOff(card))
        return;
    const bool animate = !(isReplaying && isReplaying());
    takeOffPickedCard(animate, std::move(done), gestures_->cardToTakeOff(card));
    // The drop price doubles once the player has played a turn of this game.
    LS::storeLocally("hasPlayedMyTurn", true);
}

void RummyHandCards::takeOffPickedCard(bool animate, Done done) {
    takeOffPickedCard(animate, std::move(done), gestures_->pickedCard());
}

void RummyHandCards::takeOffPickedCard(bool animate, Done done, HandCardSlot* card) {
    if (!card || !card->shown)
        return;
    // Taken before takeOff, which may change the slot; from here on the view is reached by its
    // index alone.
    const auto index = static_cast<std::size_t>(card - gestures_->slots().data());
    gestures_->takeOff(card->data.cardValue());
    if (animate) {
        flyToPile(index, true, std::move(done));
        place(0.25f);
        layoutBars(false);
        return;
    }
    hideView(index);
    place(0);
    layoutBars(false);
    gestures_->touchEnabled = true;
    // The continuation (the pile's redraw) runs without the flight too.
    if (done)
        done();
}

// `hideThere` is true for a confirmed discard, whose view goes before `done` runs, and false for a
// thrown card, which stays visible on the pile. The discard sound belongs to `done`: a thrown card
// lands silently.
void RummyHandCards::flyToPile(std::size_t index, bool hideThere, Done done) {
    table::CardView* view = index < views_.size() ? views_[index].get() : nullptr;
    if (!view)
        return;
    view->deckPerspectiveAnim(false, true, true);
    moveTo(index, kPilePosition, PILE_FLIGHT);
    engine::Ref<RummyHandCards> self(this);
    moves_[index].onComplete([self, index, hideThere, done] {
        RummyHandCards* hand = self.get();
        if (!hand)
            return;
        if (hideThere)
            hand->hideView(index);
        if (done) {
            done();
            play(shell::AudioPlayer::CARD_DISCARDED);
        }
    });
}

// The slot takes the pile's position too, so the place call below finds the card's goal unchanged
// and does not pull it back into the hand.
void RummyHandCards::throwToPile(HandCardSlot& card, const CardGroups& groups) {
    // The card waits on the pile, still in the hand, until the server confirms the discard.
    card.x = kPilePosition.x;
    card.y = kPilePosition.y;
    if (onThrown)
        onThrown();
    sendDiscard(card, groups, false);
    flyToPile(static_cast<std::size_t>(&card - gestures_->slots().data()), false, nullptr);
    place(0.25f);
    layoutBars(false);
}

// Serves both the discard and the finish. The groups sent are those left without the chosen card;
// the -1 makes trackHand leave the count field empty.
void RummyHandCards::sendSelected(bool isFinish) {
    const HandCardSlot* card = gestures_->takeForSending();
    if (!card)
        return;
    if (!isFinish)
        trackHand("HandDiscard", -1);
    sendDiscard(*card, gestures_->groupingWithout(*card), isFinish);
}

void RummyHandCards::sendDiscard(const HandCardSlot& card, const CardGroups& groups, bool isFinish) {
    if (table::CardView* view = viewOf(card))
        view->showLoadingCircle(true);
    if (isFinish) {
        // A finish replaces a discard still waiting behind the finish hint: one message only.
        engine().scheduler().cancel(*this, kSendDiscard);
        if (onFinishHint)
            onFinishHint(false);
        RummyMessage::Finish finish;
        finish.discardCard = card.data.cardValue();
        finish.groupCards = GroupCards::toWire(groups);
        if (send)
            send(finish);
        return;
    }
    // Stored because the message may go out later: it then carries the groups and stake of this
    // moment, not those of the moment of sending.
    pendingGroups_ = groups;
    pendingStake_ = RummyGameData::Instance().myCurrentStake;
    RummyGameData& data = RummyGameData::Instance();
    const int64_t left = RummyGameUtils::Instance().getLeftTurnTime();
    // With a hand score of 7, a card scoring 7 leaves 0. At least 3000 ms must remain, and neither
    // the game data nor local storage may say that the hint has been given.
    if (RummyHandCardsModel::Instance().currentHandScore == card.data.cardScore() &&
        !data.isObjectiveToolTip3Shown && left >= 3000 && !LS::getBooleanValue(kTip3Shown) &&
        LS::getIntValue(kTip3Count) <= 2) {
        // Discarding this card would leave no points: the player may rather finish. The discard
        // goes out by itself 2 s before the turn ends.
        data.isObjectiveToolTip3Shown = true;
        if (onSelectedCount)
            onSelectedCount(1);
        if (onFinishHint)
            onFinishHint(true);
        engine::Ref<RummyHandCards> self(this);
        // Whole seconds, as the division is on integers: 9500 ms gives 9 - 2 = 7 s, and the 3000
        // ms minimum still leaves a delay of 1 s.
        engine().scheduler().invoke(*this, kSendDiscard, static_cast<float>(left / 1000 - 2), [self] {
            if (RummyHandCards* hand = self.get())
                hand->sendDiscardMsg();
        });
        LS::storeLocally(kTip3Count, LS::getIntValue(kTip3Count) + 1);
        LS::storeLocally(kTip3Shown, true);
        return;
    }
    sendDiscardMsg();
}

// Reached directly or from the scheduler. Cancelling the scheduled call keeps an early send from
// being followed by a second one.
void RummyHandCards::sendDiscardMsg() {
    if (onFinishHint)
        onFinishHint(false);
    engine().scheduler().cancel(*this, kSendDiscard);
    // Asked for again here, since a card that left the hand during the wait must not be sent.
    const HandCardSlot* card = gestures_->pickedCard();
    if (!card || !card->shown || !send)
        return;
    RummyMessage::Discard discard;
    discard.discardCard = card->data.cardValue();
    discard.groupCards = GroupCards::toWire(pendingGroups_);
    RummyMessage::StakeUpdateReq stake;
    stake.stakeVal = pendingStake_;
    discard.stakeUpdateReq = stake;
    send(discard);
}

void RummyHandCards::playerDropped() {
    gestures_->rearrange();
    layoutCards(0.1f, false);
    if (!RummyGameData::isDealsRummy())
        if (RummyDropOnHandCards* overlay = dropOverlay_.get())
            overlay->showDropState();
}

void RummyHandCards::showJokerSymbol() {
    for (const auto& view : views_)
        if (table::CardView* card = view.get())
            card->updateJokerView();
    // Has to come before layoutBars, which asks the model whether each group is valid and has the
    // bars coloured by the answer.
    RummyHandCardsModel::Instance().prepareValidSets();
    layoutBars(false);
}

// ---------------------------------------------------------------- touches

void RummyHandCards::update(float) {
    if (!gestures_)
        return;
    // A lift can start or end in gestures_->update without a pointer event. Placing the cards just
    // at that change spares a layout in every frame.
    const bool wasMoving = gestures_->isMoving();
    gestures_->update();
    if (gestures_->isMoving() != wasMoving)
        place(0.1f);
}

engine::Vec2 RummyHandCards::pointer() const {
    const engine::Input* input = engine().input();
    return input ? input->pointerPosition() : engine::Vec2{};
}

void RummyHandCards::onMouseDown(table::CardView& card) {
    for (const HandCardSlot& slot : gestures_->slots())
        if (slot.shown && viewOf(slot) == &card) {
            if (gestures_->touchEnabled)
                play(shell::AudioPlayer::CARD_PICK_FOR_ARRANGEMENT);
            const engine::Vec2 p = pointer();
            gestures_->pointerDown(const_cast<HandCardSlot&>(slot), p.x, p.y);
            return;
        }
}

void RummyHandCards::onMouseDrag() {
    const engine::Vec2 p = pointer();
    gestures_->pointerDrag(p.x, p.y);
    place(0.1f);
    layoutBars(false);
}

void RummyHandCards::onMouseUp(table::CardView&) {
    const RummyGameData& data = RummyGameData::Instance();
    // Brought up to date before pointerUp, so that the release is judged by the present turn; an
    // unset isMyTurn counts as not the player's turn.
    gestures_->turn.cardPicked = data.cardPicked;
    gestures_->turn.declaring = data.isDeclaring;
    gestures_->turn.myTurn = isMyTurn && isMyTurn();
    // Read before pointerUp, which may change the touched card and the selection. A tap is a
    // release with a touched card that is not being moved.
    HandCardSlot* touched = gestures_->movingCard();
    const bool tap = gestures_->touchEnabled && touched && !gestures_->isMoving();
    const bool wasLifted = gestures_->touchEnabled && gestures_->isMoving();
    const auto isSelected = [this](const HandCardSlot* card) {
        const auto& selected = gestures_->selectedCards();
        return std::find(selected.begin(), selected.end(), card) != selected.end();
    };
    const bool wasSelected = tap && isSelected(touched);
    const engine::Vec2 p = pointer();
    // touchEnabled is tested again after this call: a lifted card whose release has turned touches
    // off makes no drop sound.
    gestures_->pointerUp(p.x, p.y);
    // A card put back, or lowered by a tap, drops into its group.
    if ((wasLifted && gestures_->touchEnabled) || (wasSelected && !isSelected(touched)))
        play(shell::AudioPlayer::CARD_DROP_IN_GROUP);
    place(tap ? 0.15f : 0.25f);
    // A tap only raises or lowers a card: the groups stay, and so do the bars and their
    // add-here buttons, which follow the selection on their own.
    if (!tap)
        layoutBars(false);
}

void RummyHandCards::setGroupHolder(RummyGroupHolder& holder) {
    holder_ = &holder;
    engine::Ref<RummyHandCards> self(this);
    holder.onAddHere = [self](int32_t index) {
        if (RummyHandCards* view = self.get())
            view->groupSelected(index);
    };
    layoutBars(false);
}

void RummyHandCards::setDropOverlay(RummyDropOnHandCards& overlay) {
    dropOverlay_ = &overlay;
}

// The index is the target group, as the add-here buttons pass it; a negative one is tracked as
// HandGroup instead of HandAdd. The count is read first, because grouping may change the
// selection.
void RummyHandCards::groupSelected(int32_t index) {
    const auto count = static_cast<int32_t>(gestures_->selectedCards().size());
    if (count == 0)
        return;
    trackHand(index < 0 ? "HandGroup" : "HandAdd", count);
    gestures_->groupSelected(index);
    layoutCards(0.2f, true);
}

void RummyHandCards::trackHand(const std::string& name, int32_t count) {
    if (!track)
        return;
    const shell::GameData& store = shell::GameData::instance();
    // Table 12 and game 7 give "12_7"; a count of 3 gives "3", and a negative one an empty field.
    track({std::to_string(store.currTableID()) + "_" + std::to_string(store.gameId), "",
           count < 0 ? std::string() : std::to_string(count), name,
           std::to_string(RummyGameUtils::Instance().getElapsedTurnTime())});
}

void RummyHandCards::selectionChanged(int32_t count) {
    refreshAddHere();
    if (onSelectedCount)
        onSelectedCount(count);
}

void RummyHandCards::refreshAddHere() {
    // A bar offers its group while cards are raised and none of them is in it.
    RummyGroupHolder* holder = holder_.get();
    if (!holder)
        return;
    const bool any = !gestures_->selectedCards().empty();
    // With cards raised in group 1 of four, `holding` is {false, true, false, false}: buttons 0, 2
    // and 3 rise, 1 sinks, and 4 to 7 lie past the end and are sent down.
    const std::vector<bool> holding = gestures_->groupsHoldingSelection();
    for (std::size_t g = 0; g < RummyGroupHolder::POOL_SIZE; ++g)
        holder->animateAddHereButton(g, any && g < holding.size() && !holding[g],
                                     RummyGroupHolder::ADD_HERE_SECONDS);
}

}  // namespace rummy
