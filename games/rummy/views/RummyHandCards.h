#pragma once

#include <functional>
#include <optional>
#include <string>

#include "games/rummy/flow/RummyTableViews.h"
#include "games/rummy/model/RummyHandGestures.h"
#include "table/widgets/HandView.h"

namespace engine {
class Node;
}  // namespace engine
namespace CommonLibrary {
class AbstractMessage;
}  // namespace CommonLibrary

namespace rummy {

// The player's hand on the rummy table: the card views along the bottom edge, placed where the
// hand's gestures put them. The hand model keeps the grouping; this view only draws it.
class RummyHandCards : public table::HandView, public RummyHandView, public table::CardTouchListeners {
  public:
    static constexpr const char* kName = "HandCards";

    // The hand's node under `parent`, centred on it.
    static RummyHandCards& create(engine::Node& parent);

    RummyHandGestures& gestures() { return *gestures_; }

    // Where a thrown card waits for the server's answer: on the open pile.
    static constexpr engine::Vec2 kPilePosition{202.3996f, 62.92191f};

    // Sends the hand's messages (the discard of a thrown card).
    std::function<void(CommonLibrary::AbstractMessage&)> send;
    // The table's turn, read when a card is thrown, and the hint for a throw before the pick.
    std::function<bool()> isMyTurn;
    std::function<void()> onPickFirst;

    void setHandCards(const CardGroups& cards, int64_t tableID) override;
    void dealCards(const CardGroups& cards, bool animate, Done done) override;
    void clearCards() override;
    CardGroups handCardsData() const override;
    bool isShowing() const override { return shownCount() > 0; }
    void pickACard(const std::string& card, bool isOpenCard) override;
    void discardACard(const std::string& card, Done done) override;
    void takeOffPickedCard(bool animate) override;
    void setTouchEnabled(bool enabled) override { gestures_->touchEnabled = enabled; }
    void playerDropped() override;
    void showJokerSymbol() override;
    void setCardsPositionAfterResume() override { redraw(); }

    void onMouseDown(table::CardView& card) override;
    void onMouseDrag() override;
    void onMouseUp(table::CardView& card) override;

  protected:
    void update(float dt) override;
    void layout() override;

  private:
    void redraw();
    void throwToPile(HandCardSlot& card, const CardGroups& groups);
    engine::Vec2 pointer() const;

    std::optional<RummyHandGestures> gestures_;
};

}  // namespace rummy
