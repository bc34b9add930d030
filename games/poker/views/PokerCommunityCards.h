#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "games/poker/messages/PokerMessage/DealCards.h"

namespace table {
class CardView;
}

namespace poker {

// The five shared cards in their fixed slots: the flop, the turn and the river fly in from the
// dealer and flip open on their plan's timing; a replayed deal places them at once. At the end
// of a hand the winning cards rise and the others dim, and the sequence goes on when they settle.
class PokerCommunityCards : public engine::Component {
  public:
    static constexpr float kFlightSeconds = 0.5f;
    static constexpr float kHighlightSeconds = 3.5f;
    static constexpr float kLiftSeconds = 0.5f;
    // A winning card rises from its slot to the line 76.
    static constexpr float kLift = 31;
    static constexpr engine::Vec2 kCardSize{64, 86};
    static constexpr engine::Vec2 kDealerPosition{-3, 279};

    // "CommunityCards" under parent with the slots "Card0" to "Card4", all hidden.
    static PokerCommunityCards& create(engine::Node& parent, engine::Vec2 position);
    static engine::Vec2 slotPosition(int32_t slot);

    void handleCommunityCards(const PokerMessage::DealCards& cards);
    // The slots dealt so far, including cards still on their way.
    int32_t communityCardSize() const { return dealt_; }
    // A new hand: every slot hidden, the codes forgotten.
    void reset();
    // After the app was away, the animations already killed: every dealt card open in its slot.
    void resetOnResume();
    // An empty list or a list with none of the shown cards hands on at once.
    void performWinAnimation(const std::vector<std::string>& winningCards, std::function<void()> done);

    table::CardView* card(int32_t slot) const;
    // The code in the slot as the card views read it, "" for an empty slot.
    std::string code(int32_t slot) const;

  private:
    void showCards(bool animate);
    void placeCard(int32_t slot, bool open);
    void flyCard(int32_t slot, float startDelay, float flipDelay);
    void resetWinAnimation();

    std::array<table::CardView*, 5> cards_{};
    std::vector<std::string> codes_;
    int32_t dealt_ = 0;
};

}  // namespace poker
