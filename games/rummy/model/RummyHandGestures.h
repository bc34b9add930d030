#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "games/rummy/model/CardGroups.h"
#include "games/rummy/model/HandCard.h"
#include "games/rummy/model/RummyHandCardsModel.h"

namespace rummy {

// One of the hand's 14 pooled card views as the gestures see it: where it should stand, its
// drawing order, and whether it is shown. The view moves its card view towards these values.
class HandCardSlot : public HandCard {
  public:
    const table::CardData& cardData() const override { return data; }
    // A card still flying in takes no touches and is not a reorder neighbour. The flag is set
    // and cleared explicitly, so a reused slot never inherits it from its last card.
    bool hasListeners() const override { return shown && !flying; }
    float getX() const override { return x; }

    table::CardData data{"", false, true};
    float x = 0;
    float y = 0;
    int32_t z = 0;
    // The drawing order the card takes once it is back on the hand line: a raised card keeps
    // its order while it moves down, so it does not cut under or over its new neighbours.
    int32_t restZ = 0;
    bool shown = false;
    bool flying = false;
};

// What the player's turn allows, read when a card is thrown.
struct HandTurnState {
    bool cardPicked = false;
    bool myTurn = false;
    bool declaring = false;
};

// The pointer gestures of the player's hand without the engine: a touch lifts a card after
// 0.5 s or 10 design pixels of travel, a lifted card reorders against its neighbours while it is
// low, and a card released high or flicked upwards is thrown to the open pile; a touch that never
// lifts is a tap that toggles the card's selection. Positions are in design pixels with the hand
// line at CARD_START_Y; times come from the clock, so tests step it by hand.
class RummyHandGestures {
  public:
    static constexpr size_t POOL_SIZE = 14;
    static constexpr float SWIPE_VELOCITY = 0.9f;  // design pixels per millisecond
    static constexpr float MOVE_THRESHOLD = 10;
    static constexpr float SWAP_AREA = 0.3f;
    static constexpr double LIFT_DELAY = 0.5;
    static constexpr int32_t MOVING_Z = 100;
    // A raised picked card while the hand takes no touches (its throw waits for the server).
    static constexpr int32_t SENDING_Z = 50;

    RummyHandGestures(RummyHandCardsModel& model, const engine::Clock& clock);
    // The shared model keeps pointers into the slots: a hand that goes (the table scene loaded
    // again on a rejoin) takes its cards out of the model, so the next hand never reads them.
    ~RummyHandGestures();
    RummyHandGestures(const RummyHandGestures&) = delete;
    RummyHandGestures& operator=(const RummyHandGestures&) = delete;

    // The player threw a card after picking: the view sends the discard and flies it to the pile.
    std::function<void(HandCardSlot& card, const CardGroups& groups)> onThrow;
    // A card thrown before picking, on the player's own turn outside declaring.
    std::function<void()> onPickFirst;
    std::function<void(int32_t count)> onSelectedCount;

    bool touchEnabled = false;
    HandTurnState turn;

    // Fills the pool and the model from the grouping; a single group is sorted, a saved grouping
    // keeps its order. Touches come on.
    void deal(const CardGroups& groups, const std::function<bool(const std::string&)>& isJoker);
    // The pool and the model in the server's order, nothing laid out and touches off: the deal
    // animation lays the cards out itself and sorts them afterwards.
    void fill(const CardGroups& groups, const std::function<bool(const std::string&)>& isJoker);
    // A single group is sorted, a saved grouping keeps its order; then the layout.
    void sortCards();
    // A picked card flies in at the right end; it takes no touches until landPicked().
    HandCardSlot* pickCard(const std::string& code, bool joker);
    void landPicked();
    // The server confirmed the discard of `code`: it leaves the hand and the rest closes up.
    bool takeOff(const std::string& code);
    // The card a confirmation of `code` takes off: the picked card, else the moving one, else
    // the hand's first card with that code; none when the hand shows no such card.
    HandCardSlot* cardToTakeOff(const std::string& code);
    void groupSelected(int32_t groupIndex);
    // The discard and finish buttons act on the last raised card: it becomes the card being
    // sent and touches stop until the server answers. None without a raised card.
    HandCardSlot* takeForSending();

    void pointerDown(HandCardSlot& card, float px, float py);
    void pointerDrag(float px, float py);
    void pointerUp(float px, float py);
    // Runs the scheduled lift once it is due; the view calls it every frame.
    void update();

    void rearrange();

    const std::array<HandCardSlot, POOL_SIZE>& slots() const { return slots_; }
    HandCardSlot& slot(std::size_t index) { return slots_.at(index); }
    const std::vector<HandCardSlot*>& selectedCards() const { return selected_; }
    HandCardSlot* movingCard() const { return moving_; }
    HandCardSlot* pickedCard() const { return picked_; }
    bool isMoving() const { return isMoving_; }
    CardGroups grouping() const { return model_.getHandCardsData(nullptr); }
    CardGroups groupingWithout(const HandCardSlot& card) const { return model_.getHandCardsData(&card); }
    // For each group of the hand, whether it holds a selected card.
    std::vector<bool> groupsHoldingSelection() const;
    // The pool's shown cards in hand order, left to right.
    std::vector<HandCardSlot*> handOrder();

  private:
    HandCardSlot* inactiveSlot();
    // The pool's slot behind a card of the model; none for a card the pool does not own.
    HandCardSlot* slotOf(const HandCard* card);
    void lift();
    void putBack();
    void toggleSelection(HandCardSlot& card);
    void clearSelection();
    float slotX(int32_t index) const;

    RummyHandCardsModel& model_;
    const engine::Clock& clock_;
    std::array<HandCardSlot, POOL_SIZE> slots_;
    std::vector<HandCardSlot*> selected_;
    HandCardSlot* moving_ = nullptr;
    HandCardSlot* picked_ = nullptr;
    bool isMoving_ = false;
    std::optional<double> liftAt_;
    double touchStart_ = 0;
    float baseX_ = 0, baseY_ = 0, prevX_ = 0, prevY_ = 0;
};

}  // namespace rummy
