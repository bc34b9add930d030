#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/TweenHandle.h"
#include "games/rummy/flow/RummyTableViews.h"
#include "games/rummy/model/RummyHandGestures.h"
#include "table/widgets/CardView.h"

namespace engine {
class Node;
}  // namespace engine
namespace CommonLibrary {
class AbstractMessage;
struct TrackingEvent;
}  // namespace CommonLibrary

namespace rummy {

class RummyDropOnHandCards;
class RummyGroupHolder;

// The player's hand on the rummy table: 14 pooled card views along the bottom edge, each bound
// to one slot of the hand's gestures for as long as its card is in the hand, so that a card
// slides, flies and flips as itself. The hand model keeps the grouping; this view draws it and
// animates every change on the table's tween group.
class RummyHandCards : public engine::Component, public RummyHandView, public table::CardTouchListeners {
  public:
    static constexpr const char* kName = "HandCards";
    // The deal: each card waits DEAL_STEP longer than the one dealt before it and flies for
    // DEAL_MOVE, on one timeline eased out-quadratically as a whole.
    static constexpr float DEAL_MOVE = 0.65f;
    static constexpr float DEAL_STEP = 0.65f / 7;
    static constexpr float DEAL_TURN_UP_AT = 0.195f;
    static constexpr float FLIP_STEP = 0.05f;
    static constexpr float SORT_AFTER_FLIP = 2;
    static constexpr float PILE_FLIGHT = 0.25f;
    static constexpr const char* kSendDiscard = "RummySendDiscard";

    // The hand's node under `parent`, centred on it, with its 14 card views.
    static RummyHandCards& create(engine::Node& parent);

    RummyHandGestures& gestures() { return *gestures_; }
    // The bars under the groups, laid out after every redraw; their add-here buttons group here.
    void setGroupHolder(RummyGroupHolder& holder);
    // The veil shown over the hand after the player drops.
    void setDropOverlay(RummyDropOnHandCards& overlay);
    // The selected cards into the group at `index`, or into a new group for -1 (the group
    // button).
    void groupSelected(int32_t index);
    // The discard and finish buttons: the last raised card goes to the server.
    void sendSelected(bool isFinish);

    // Where a thrown card waits for the server's answer: on the open pile.
    static constexpr engine::Vec2 kPilePosition{202.3996f, 62.92191f};

    // Sends the hand's messages (the discard of a thrown card).
    std::function<void(CommonLibrary::AbstractMessage&)> send;
    std::function<void(const CommonLibrary::TrackingEvent&)> track;
    // The table's turn, read when a card is thrown, and the hint for a throw before the pick.
    std::function<bool()> isMyTurn;
    std::function<void()> onPickFirst;
    // A card thrown to the pile, before its discard is sent.
    std::function<void()> onThrown;
    // The number of raised cards, whenever it changes.
    std::function<void(int32_t count)> onSelectedCount;
    // The hint that points at Finish, shown while a discard that would leave no points waits.
    std::function<void(bool show)> onFinishHint;
    // Frames replayed after a return from the background: a confirmed discard does not fly.
    std::function<bool()> isReplaying;

    // The views of the hand's cards, left to right.
    std::vector<table::CardView*> cards() const;
    std::size_t shownCount() const { return cards().size(); }
    table::CardView* findCard(const std::string& code) const;
    // Whether a card of the hand is still on its way (a deal, a pick, a slide, a flight).
    bool isAnimating() const;

    void setHandCards(const CardGroups& cards, int64_t tableID) override;
    void dealCards(const CardGroups& cards, bool animate, Done done) override;
    void clearCards() override;
    CardGroups handCardsData() const override;
    bool isShowing() const override;
    void pickACard(const std::string& card, bool isOpenCard) override;
    void discardACard(const std::string& card, Done done) override;
    void takeOffPickedCard(bool animate) override { takeOffPickedCard(animate, nullptr); }
    void setTouchEnabled(bool enabled) override { gestures_->touchEnabled = enabled; }
    void playerDropped() override;
    void showJokerSymbol() override;
    void setCardsPositionAfterResume() override;

    void onMouseDown(table::CardView& card) override;
    void onMouseDrag() override;
    void onMouseUp(table::CardView& card) override;

  protected:
    void update(float dt) override;
    void onDestroy() override;

  private:
    table::CardView* viewOf(const HandCardSlot& slot) const;
    // Every card to where the gestures put it, in `seconds` (0 jumps); the lifted card follows
    // the pointer. Names the views Card0.. in hand order.
    void place(float seconds);
    // A layout of the whole hand: cards back to hand size and place, the bars, the deal's
    // continuation once.
    void layoutCards(float seconds, bool animateBars);
    void layoutBars(bool animate);
    void moveTo(std::size_t index, engine::Vec2 to, float seconds);
    void bind(const HandCardSlot& slot, table::CardCategory category, bool open);
    void hideView(std::size_t index);

    void showDealAnimation();
    void flipAllCards();
    void sortCards(Done done);

    void throwToPile(HandCardSlot& card, const CardGroups& groups);
    // The card of the pool's view `index` flies onto the pile in the deck's pose; hidden there
    // when it has left the hand.
    void flyToPile(std::size_t index, bool hideThere, Done done);
    void takeOffPickedCard(bool animate, Done done);
    void takeOffPickedCard(bool animate, Done done, HandCardSlot* card);
    void sendDiscard(const HandCardSlot& card, const CardGroups& groups, bool isFinish);
    void sendDiscardMsg();
    void trackHand(const std::string& name, int32_t count);
    engine::Vec2 pointer() const;

    void selectionChanged(int32_t count);
    void refreshAddHere();

    std::optional<RummyHandGestures> gestures_;
    engine::Ref<RummyGroupHolder> holder_;
    engine::Ref<RummyDropOnHandCards> dropOverlay_;
    std::array<engine::Ref<table::CardView>, RummyHandGestures::POOL_SIZE> views_;
    std::array<engine::Vec2, RummyHandGestures::POOL_SIZE> goals_{};
    std::array<engine::TweenHandle, RummyHandGestures::POOL_SIZE> moves_{};
    Done dealComplete_;
    engine::TweenHandle deal_;
    // The discard waiting behind the finish hint.
    CardGroups pendingGroups_;
    int64_t pendingStake_ = 0;
};

}  // namespace rummy
