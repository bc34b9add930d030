#include "games/rummy/views/RummyHandCards.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/messages/GroupCards.h"
#include "games/rummy/messages/RummyMessage.h"
#include "games/rummy/views/RummyGroupHolder.h"
#include "shell/util/LocalStorageUtility.h"
#include "table/model/HandGroups.h"

namespace rummy {

namespace {

bool isJoker(const std::string& code) {
    return RummyGameData::Instance().isJokerCard(code);
}

}  // namespace

RummyHandCards& RummyHandCards::create(engine::Node& parent) {
    engine::Node& node = parent.addChild(kName);
    RummyHandCards& hand = node.addComponent<RummyHandCards>();
    RummyHandCardsModel& model = RummyHandCardsModel::Instance();
    model.Init(13);
    hand.gestures_.emplace(model, parent.engine().clock());
    engine::Ref<RummyHandCards> self(&hand);
    hand.gestures_->onThrow = [self](HandCardSlot& card, const CardGroups& groups) {
        if (RummyHandCards* view = self.get())
            view->throwToPile(card, groups);
    };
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

void RummyHandCards::throwToPile(HandCardSlot& card, const CardGroups& groups) {
    // The card waits on the pile, still in the hand, until the server confirms the discard.
    card.x = kPilePosition.x;
    card.y = kPilePosition.y;
    if (onThrown)
        onThrown();
    sendDiscard(card, groups, false);
    redraw();
}

void RummyHandCards::sendSelected(bool isFinish) {
    if (const HandCardSlot* card = gestures_->takeForSending())
        sendDiscard(*card, gestures_->groupingWithout(*card), isFinish);
}

void RummyHandCards::sendDiscard(const HandCardSlot& card, const CardGroups& groups, bool isFinish) {
    if (!send)
        return;
    if (isFinish) {
        RummyMessage::Finish finish;
        finish.discardCard = card.data.cardValue();
        finish.groupCards = GroupCards::toWire(groups);
        send(finish);
        return;
    }
    RummyMessage::Discard discard;
    discard.discardCard = card.data.cardValue();
    discard.groupCards = GroupCards::toWire(groups);
    RummyMessage::StakeUpdateReq stake;
    stake.stakeVal = RummyGameData::Instance().myCurrentStake;
    discard.stakeUpdateReq = stake;
    send(discard);
}

void RummyHandCards::update(float) {
    if (!gestures_)
        return;
    const bool wasMoving = gestures_->isMoving();
    gestures_->update();
    if (gestures_->isMoving() != wasMoving)
        redraw();
}

engine::Vec2 RummyHandCards::pointer() const {
    const engine::Input* input = engine().input();
    return input ? input->pointerPosition() : engine::Vec2{};
}

void RummyHandCards::onMouseDown(table::CardView& card) {
    const auto order = gestures_->handOrder();
    const auto& views = cards();
    for (std::size_t i = 0; i < order.size() && i < views.size(); ++i)
        if (views[i] == &card) {
            const engine::Vec2 p = pointer();
            gestures_->pointerDown(*order[i], p.x, p.y);
            return;
        }
}

void RummyHandCards::onMouseDrag() {
    const engine::Vec2 p = pointer();
    gestures_->pointerDrag(p.x, p.y);
    redraw();
}

void RummyHandCards::onMouseUp(table::CardView&) {
    const RummyGameData& data = RummyGameData::Instance();
    gestures_->turn.cardPicked = data.cardPicked;
    gestures_->turn.declaring = data.isDeclaring;
    gestures_->turn.myTurn = isMyTurn && isMyTurn();
    const engine::Vec2 p = pointer();
    gestures_->pointerUp(p.x, p.y);
    redraw();
}

void RummyHandCards::setGroupHolder(RummyGroupHolder& holder) {
    holder_ = &holder;
    engine::Ref<RummyHandCards> self(this);
    holder.onAddHere = [self](int32_t index) {
        if (RummyHandCards* view = self.get())
            view->groupSelected(index);
    };
    redraw();
}

void RummyHandCards::groupSelected(int32_t index) {
    if (gestures_->selectedCards().empty())
        return;
    gestures_->groupSelected(index);
    redraw();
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
    const std::vector<bool> holding = gestures_->groupsHoldingSelection();
    for (std::size_t g = 0; g < RummyGroupHolder::POOL_SIZE; ++g)
        holder->showAddHere(g, any && g < holding.size() && !holding[g]);
}

void RummyHandCards::redraw() {
    std::vector<table::HandGroups::Group> groups;
    std::vector<int32_t> sizes;
    std::vector<bool> valid;
    const RummyHandCardsModel& model = RummyHandCardsModel::Instance();
    for (const auto& group : gestures_->grouping()) {
        valid.push_back(model.isValidSet(static_cast<int32_t>(sizes.size())));
        sizes.push_back(static_cast<int32_t>(group.size()));
        groups.push_back(group);
    }
    setHand(table::HandGroups(std::move(groups)), true);
    if (RummyGroupHolder* holder = holder_.get())
        holder->groupCreation(sizes, valid);
    refreshAddHere();
}

void RummyHandCards::layout() {
    const auto order = gestures_->handOrder();
    const auto& views = cards();
    for (std::size_t i = 0; i < order.size() && i < views.size(); ++i) {
        views[i]->setPosition(order[i]->x, order[i]->y);
        views[i]->setZIndex(order[i]->z);
        // A card still flying in takes no touches.
        views[i]->addListener(order[i]->hasListeners() ? this : nullptr);
    }
}

void RummyHandCards::setHandCards(const CardGroups& cards, int64_t tableID) {
    RummyHandCardsModel::Instance().setTableID(tableID);
    gestures_->deal(cards, isJoker);
    redraw();
}

void RummyHandCards::dealCards(const CardGroups& cards, bool, Done done) {
    gestures_->deal(cards, isJoker);
    redraw();
    if (done)
        done();
}

void RummyHandCards::clearCards() {
    gestures_->deal({}, isJoker);
    gestures_->touchEnabled = false;
    redraw();
}

CardGroups RummyHandCards::handCardsData() const {
    return RummyHandCardsModel::Instance().getHandCardsData(nullptr);
}

void RummyHandCards::pickACard(const std::string& card, bool) {
    gestures_->pickCard(card, isJoker(card));
    // The card lands at once until the pick animation draws its flight.
    gestures_->landPicked();
    redraw();
}

void RummyHandCards::discardACard(const std::string& card, Done done) {
    // A confirmation for a card the hand does not hold takes nothing off and calls nothing.
    if (card.empty() || !gestures_->takeOff(card))
        return;
    // The drop price doubles once the player has played a turn of this game.
    shell::LocalStorageUtility::storeLocally("hasPlayedMyTurn", true);
    redraw();
    if (done)
        done();
}

void RummyHandCards::takeOffPickedCard(bool) {
    if (const HandCardSlot* picked = gestures_->pickedCard()) {
        gestures_->takeOff(picked->data.cardValue());
        redraw();
    }
}

void RummyHandCards::playerDropped() {
    gestures_->rearrange();
    redraw();
}

void RummyHandCards::showJokerSymbol() {
    for (table::CardView* card : cards())
        card->updateJokerView();
    RummyHandCardsModel::Instance().prepareValidSets();
}

}  // namespace rummy
