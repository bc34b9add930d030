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

class RummyGroupHolder;

// The player's hand on the rummy table: the card views along the bottom edge, placed where the
// hand's gestures put them. The hand model keeps the grouping; this view only draws it.
class RummyHandCards : public table::HandView, public RummyHandView, public table::CardTouchListeners {
  public:
    static constexpr const char* kName = "HandCards";

    // The hand's node under `parent`, centred on it.
    static RummyHandCards& create(engine::Node& parent);

    RummyHandGestures& gestures() { return *gestures_; }
    // The bars under the groups, laid out after every redraw; their add-here buttons group here.
    void setGroupHolder(RummyGroupHolder& holder);
    // The selected cards into the group at `index`, or into a new group for -1.
    void groupSelected(int32_t index);
    // The discard and finish buttons: the last raised card goes to the server.
    void sendSelected(bool isFinish);

    // Where a thrown card waits for the server's answer: on the open pile.
    static constexpr engine::Vec2 kPilePosition{202.3996f, 62.92191f};

    // Sends the hand's messages (the discard of a thrown card).
    std::function<void(CommonLibrary::AbstractMessage&)> send;
    // The table's turn, read when a card is thrown, and the hint for a throw before the pick.
    std::function<bool()> isMyTurn;
    std::function<void()> onPickFirst;
    // A card thrown to the pile, before its discard is sent.
    std::function<void()> onThrown;
    // The number of raised cards, whenever it changes.
    std::function<void(int32_t count)> onSelectedCount;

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
    void sendDiscard(const HandCardSlot& card, const CardGroups& groups, bool isFinish);
    engine::Vec2 pointer() const;

    void selectionChanged(int32_t count);
    void refreshAddHere();

    std::optional<RummyHandGestures> gestures_;
    engine::Ref<RummyGroupHolder> holder_;
};

}  // namespace rummy
