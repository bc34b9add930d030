#include "games/rummy/views/RummyHandCards.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/messages/GroupCards.h"
#include "games/rummy/messages/RummyMessage.h"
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
    RummyMessage::Discard discard;
    discard.discardCard = card.data.cardValue();
    discard.groupCards = GroupCards::toWire(groups);
    RummyMessage::StakeUpdateReq stake;
    stake.stakeVal = RummyGameData::Instance().myCurrentStake;
    discard.stakeUpdateReq = stake;
    if (send)
        send(discard);
    redraw();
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

void RummyHandCards::redraw() {
    std::vector<table::HandGroups::Group> groups;
    for (const auto& group : gestures_->grouping())
        groups.push_back(group);
    setHand(table::HandGroups(std::move(groups)), true);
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
