/*
 * Turns touches on the hand into card positions, selection and throws. The model holds the order
 * as pointers into this pool's slots, while the slots hold position, drawing order and visibility.
 * After a change of order, rearrange() recomputes the layout from the model and drops the
 * selection. A touch runs from pointerDown() through pointerDrag() and update() to pointerUp(). A
 * thrown card stays in the model, remembered in picked_, until takeOff() removes it by its code.
 */
#include "games/rummy/model/RummyHandGestures.h"

#include <algorithm>
#include <cmath>

#include "games/rummy/RummyGameData.h"
#include "shell/state/GameData.h"

namespace rummy {

namespace {

// The y at which cards rest; y grows upwards, so a raised or dragged card has a larger one.
float handLine() {
    return static_cast<float>(RummyGameData::CARD_START_Y);
}

}  // namespace

RummyHandGestures::RummyHandGestures(RummyHandCardsModel& model, const engine::Clock& clock)
    : model_(model), clock_(clock) {}

// A slot is free exactly when it is not shown, so hiding a card is what returns it to the pool.
HandCardSlot* RummyHandGestures::inactiveSlot() {
    for (HandCardSlot& slot : slots_)
        if (!slot.shown)
            return &slot;
    return nullptr;
}

RummyHandGestures::~RummyHandGestures() {
    for (const auto& group : model_.getHandCards())
        for (const HandCard* card : *group)
            for (const HandCardSlot& slot : slots_)
                if (card == &slot) {
                    // One card of this pool is enough to clear the whole hand. The return must
                    // follow at once, because the loops are still walking the groups being
                    // cleared.
                    model_.clearCards();
                    return;
                }
}

// Compares addresses instead of casting, so a card from outside the pool gives null rather than a
// bad slot.
HandCardSlot* RummyHandGestures::slotOf(const HandCard* card) {
    for (HandCardSlot& slot : slots_)
        if (&slot == card)
            return &slot;
    return nullptr;
}

std::vector<HandCardSlot*> RummyHandGestures::handOrder() {
    std::vector<HandCardSlot*> out;
    for (const auto& group : model_.getHandCards())
        for (const HandCard* card : *group)
            for (HandCardSlot& slot : slots_)
                if (&slot == card)
                    out.push_back(&slot);
    return out;
}

std::vector<bool> RummyHandGestures::groupsHoldingSelection() const {
    std::vector<bool> out;
    for (const auto& group : model_.getHandCards())
        out.push_back(std::any_of(group->begin(), group->end(), [this](const HandCard* card) {
            return std::find(selected_.begin(), selected_.end(), card) != selected_.end();
        }));
    return out;
}

// The index runs over all groups without a break, so groups stand no further apart than cards:
// index 3 rests three gaps right of the start.
float RummyHandGestures::slotX(int32_t index) const {
    return RummyGameData::CARD_START_X + static_cast<float>(index) * model_.getCardGap();
}

void RummyHandGestures::fill(const CardGroups& groups,
                             const std::function<bool(const std::string&)>& isJoker) {
    // Hiding every slot first frees the whole pool, and the pointers and the pending lift are
    // dropped so that none refers to a card of the former hand.
    touchEnabled = false;
    for (HandCardSlot& slot : slots_) {
        slot.shown = false;
        slot.flying = false;
    }
    selected_.clear();
    moving_ = picked_ = nullptr;
    isMoving_ = false;
    liftAt_.reset();

    // The server's grouping is not trusted to fit the pool: codes past the 14th are left out.
    std::vector<RummyHandCardsModel::Group> hand;
    for (const auto& codes : groups) {
        auto& group = hand.emplace_back();
        for (const std::string& code : codes) {
            HandCardSlot* slot = inactiveSlot();
            // Leaves only the inner loop: later groups are still added, but stay empty.
            if (!slot)
                break;
            // Without a callback only the code "j" counts as a joker.
            slot->data = table::CardData(code, isJoker ? isJoker(code) : code == "j", true);
            slot->shown = true;
            group.push_back(slot);
        }
    }
    model_.setNewCards(hand);
}

void RummyHandGestures::deal(const CardGroups& groups,
                             const std::function<bool(const std::string&)>& isJoker) {
    fill(groups, isJoker);
    sortCards();
    touchEnabled = true;
}

void RummyHandGestures::sortCards() {
    if (model_.getHandCards().size() == 1)
        model_.sortCards();
    else
        model_.refreshCardsList(true);
    rearrange();
}

HandCardSlot* RummyHandGestures::pickCard(const std::string& code, bool joker) {
    touchEnabled = false;
    // A picked card still shown has not been taken off. It leaves the model before its slot is
    // freed, otherwise the model would list the same slot twice once it is reused.
    if (picked_ && picked_->shown) {
        model_.removeFromCardsList(picked_);
        model_.refreshCardsList(true);
        picked_->shown = false;
        picked_->flying = false;
    }
    picked_ = nullptr;
    HandCardSlot* slot = inactiveSlot();
    if (!slot)
        return nullptr;
    slot->data = table::CardData(code, joker, true);
    slot->shown = true;
    slot->flying = true;
    picked_ = slot;
    // rearrange() skips the moving card, so it is forgotten here to give it a place in the new
    // layout too.
    moving_ = nullptr;
    model_.addNewCard(slot);
    rearrange();
    return slot;
}

void RummyHandGestures::landPicked() {
    if (picked_)
        picked_->flying = false;
    touchEnabled = true;
}

HandCardSlot* RummyHandGestures::cardToTakeOff(const std::string& code) {
    HandCardSlot* card = nullptr;
    // A throw stores its card in picked_, so when the hand holds two cards with the same code, the
    // one thrown is found before its twin.
    if (picked_ && picked_->data.cardValue() == code)
        card = picked_;
    else if (moving_ && moving_->data.cardValue() == code)
        card = moving_;
    else
        card = slotOf(model_.getSingleCard(code));
    return card && card->shown ? card : nullptr;
}

bool RummyHandGestures::takeOff(const std::string& code) {
    HandCardSlot* card = cardToTakeOff(code);
    if (!card)
        return false;
    // The card leaves the model while its slot is still marked shown; only then is the slot free
    // for another card.
    model_.removeFromCardsList(card);
    model_.refreshCardsList(true);
    card->shown = false;
    card->flying = false;
    if (picked_ == card)
        picked_ = nullptr;
    moving_ = nullptr;
    rearrange();
    return true;
}

void RummyHandGestures::groupSelected(int32_t groupIndex) {
    moving_ = nullptr;
    // The selection is copied for the model before rearrange() empties it.
    model_.groupSelectedCards(std::vector<HandCard*>(selected_.begin(), selected_.end()), groupIndex);
    rearrange();
}

HandCardSlot* RummyHandGestures::takeForSending() {
    if (!moving_ || !moving_->shown)
        return nullptr;
    touchEnabled = false;
    // Marks the card as the one being sent, so that cardToTakeOff() finds it first when the
    // confirmation arrives.
    picked_ = moving_;
    return moving_;
}

void RummyHandGestures::pointerDown(HandCardSlot& card, float px, float py) {
    if (!touchEnabled || !card.hasListeners())
        return;
    touchStart_ = clock_.monotonicSeconds();
    baseX_ = prevX_ = px;
    baseY_ = prevY_ = py;
    moving_ = &card;
    isMoving_ = false;
    // Only schedules the lift: update() carries it out when due, pointerDrag() may do so sooner,
    // and pointerUp() cancels it, which makes the touch a tap.
    liftAt_ = touchStart_ + LIFT_DELAY;
}

void RummyHandGestures::update() {
    if (liftAt_ && clock_.monotonicSeconds() >= *liftAt_)
        lift();
}

void RummyHandGestures::lift() {
    liftAt_.reset();
    if (!moving_)
        return;
    isMoving_ = true;
    moving_->z = MOVING_Z;
    // Lays the other cards out around the lifted one and lowers any raised cards, since
    // rearrange() ends by clearing the selection.
    rearrange();
}

void RummyHandGestures::pointerDrag(float px, float py) {
    if (!touchEnabled || !moving_)
        return;
    const RummyGameData& data = RummyGameData::Instance();
    const float w = data.cardWidth();
    const float h = data.cardHeight();
    const float dx = px - prevX_;
    const float dy = py - prevY_;
    // Stored before any early return, so each stretch of travel counts once. Travel before the
    // lift is not applied: with drags of 4, 4 and 4 pixels the third passes the threshold, and the
    // card moves by the last 4 only.
    prevX_ = px;
    prevY_ = py;
    const float newX = std::clamp(moving_->x + dx, static_cast<float>(shell::GameData::LEFT_END) + w / 2,
                                  static_cast<float>(shell::GameData::RIGHT_END) - w / 2);
    // std::clamp needs an upper bound no lower than the lower one, which the max ensures even for
    // a very tall card.
    const float newY = std::clamp(moving_->y + dy, handLine(),
                                  std::max(handLine(), static_cast<float>(shell::GameData::TOP_END) - h / 2));
    if (!isMoving_) {
        if (std::abs(px - baseX_) > MOVE_THRESHOLD || std::abs(py - baseY_) > MOVE_THRESHOLD)
            lift();
        if (!isMoving_)
            return;
    }
    HandCardSlot& card = *moving_;
    card.x = newX;
    card.y = newY;
    // High above the line the card is over the discard zone and leaves the order alone.
    if (newY - handLine() >= h)
        return;
    const int32_t current = model_.getCardIndex(&card);
    int32_t target = current;
    if (dx < 0) {
        HandCard* neighbour = model_.getPreviousCard(&card);
        if (!neighbour || !neighbour->hasListeners())
            return;
        const int32_t index = model_.getCardIndex(neighbour);
        // The swap comes before the cards line up. With a width of 100 and the left neighbour at
        // 200, the card takes its place once x is below 230; until then index + 1 is its present
        // position. Moving right mirrors this.
        target = newX < neighbour->getX() + SWAP_AREA * w ? index : index + 1;
    } else if (dx > 0) {
        HandCard* neighbour = model_.getNextCard(&card);
        if (!neighbour || !neighbour->hasListeners())
            return;
        const int32_t index = model_.getCardIndex(neighbour);
        target = newX > neighbour->getX() - SWAP_AREA * w ? index : index - 1;
    } else {
        return;
    }
    if (target != current) {
        model_.addToCardsList(&card, target, dx < 0);
        rearrange();
    }
    card.z = MOVING_Z;
}

// Ends the touch as a tap, a throw or a return to the hand. After a tap or a throw moving_ is
// kept, because takeForSending() and cardToTakeOff() still read it.
void RummyHandGestures::pointerUp(float px, float py) {
    if (!touchEnabled)
        return;
    liftAt_.reset();
    if (!moving_) {
        model_.refreshCardsList(true);
        rearrange();
    } else if (!isMoving_) {
        toggleSelection(*moving_);
    } else {
        const RummyGameData& data = RummyGameData::Instance();
        const float w = data.cardWidth();
        const float h = data.cardHeight();
        const float dx = px - baseX_;
        const float dy = py - baseY_;
        // A flick released within the same millisecond counts as taking one, so the speed stays
        // finite rather than dividing by zero.
        const double elapsedMs =
            std::max(1.0, std::floor((clock_.monotonicSeconds() - touchStart_) * 1000.0));
        const double speed = std::sqrt(double{dx} * dx + double{dy} * dy) / elapsedMs;
        // Speed is averaged over the whole touch, holding time included: 120 pixels in 100 ms give
        // 1.2 and pass, the same path in 200 ms gives 0.6 and does not. The travel limits rule out
        // short or mostly sideways flicks.
        const bool thrown = moving_->y > handLine() + h ||
                            (speed > SWIPE_VELOCITY && std::abs(dy) > 0.3f * h && std::abs(dx) < 1.5f * w);
        // Before a pick the card returns to the hand in every case; a throw only adds the
        // onPickFirst call.
        if (!turn.cardPicked) {
            if (thrown && !turn.declaring && turn.myTurn && onPickFirst)
                onPickFirst();
            putBack();
        } else if (thrown) {
            touchEnabled = false;
            picked_ = moving_;
            // The grouping goes out without the card although the model still holds it.
            if (onThrow)
                onThrow(*moving_, model_.getHandCardsData(moving_));
        } else {
            putBack();
        }
    }
    prevX_ = prevY_ = 0;
    isMoving_ = false;
}

void RummyHandGestures::putBack() {
    // Must come before rearrange(), which would otherwise leave the dropped card where it was
    // released.
    moving_ = nullptr;
    model_.refreshCardsList(true);
    rearrange();
}

void RummyHandGestures::toggleSelection(HandCardSlot& card) {
    const float h = RummyGameData::Instance().cardHeight();
    auto it = std::find(selected_.begin(), selected_.end(), &card);
    // Whether a card is raised is read from its height: it is raised to 0.3 of its height, and
    // anything over 0.1 counts as raised.
    if (card.y > handLine() + 0.1f * h) {
        if (it != selected_.end())
            selected_.erase(it);
        card.y = handLine();
    } else {
        card.y = handLine() + 0.3f * h;
        if (it == selected_.end())
            selected_.push_back(&card);
    }
    if (onSelectedCount)
        onSelectedCount(static_cast<int32_t>(selected_.size()));
    // Lowering one of several raised cards hands moving_ to the one raised last among those left.
    if (!selected_.empty())
        moving_ = selected_.back();
}

void RummyHandGestures::rearrange() {
    int32_t index = 0;
    for (const auto& group : model_.getHandCards()) {
        for (HandCard* handCard : *group) {
            // The moving card is skipped but still uses up an index, which keeps a gap open where
            // it would land.
            const int32_t i = index++;
            HandCardSlot* card = slotOf(handCard);
            if (!card || card == moving_)
                continue;
            card->x = slotX(i);
            card->y = handLine();
            card->restZ = i;
            // Reads the selection, so it may be cleared only after the loop.
            if (std::find(selected_.begin(), selected_.end(), card) == selected_.end())
                card->z = i;
            else if (card == picked_ && !touchEnabled)
                card->z = SENDING_Z;
        }
    }
    clearSelection();
}

void RummyHandGestures::clearSelection() {
    selected_.clear();
    if (onSelectedCount)
        onSelectedCount(0);
}

}  // namespace rummy
