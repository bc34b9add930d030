#pragma once

#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "games/poker/views/PokerChipLabel.h"

namespace engine {
class Node;
}

namespace poker {

// What crosses the table: each chair's bet gathered into the pot, a pot carried to its winner,
// and the card backs of the hole-card deal. It is only the look: whatever the hand waits for
// ends on a delayed call of its own, so a flight cut short by a resume holds nothing up.
class PokerChipFlights : public engine::Component {
  public:
    static constexpr int32_t kChairs = 5;
    static constexpr std::size_t kDealtCards = 2 * kChairs;
    static constexpr float kBetFlightSeconds = 0.7f;
    static constexpr float kPotFadeSeconds = 0.9f;
    // How far a pot's chips sink below the seat's chips while they fade.
    static constexpr float kPotSlideDown = 40;
    // Where the deal's cards leave from, in the table's middle above the community cards.
    static constexpr engine::Vec2 kDeckPosition{-3, 180};
    // A dealt card's size as it leaves the deck; it grows to the seat's card on its way.
    static constexpr float kDealtStartScale = 0.3f;

    // "ChipFlights" under parent with "MovingBet0" to "MovingBet4", "DealtCard0" to
    // "DealtCard9" and "RefillChips", all hidden.
    static PokerChipFlights& create(engine::Node& parent);

    // The chair's bet, shown at from, flies into the pot and goes.
    void betToPot(int32_t chair, const engine::Node& from, int64_t amount, const engine::Node& pot);
    // A pot's chips fly from the pot to the seat's chips in the seconds given, then sink a little
    // further as they fade out.
    void potToSeat(int32_t chair, const engine::Node& pot, const engine::Node& seat, int64_t amount,
                   float seconds);
    // A refill's chips fly from the account's chip counter to the seat's chips and go.
    void refillToSeat(const engine::Node& from, const engine::Node& seat, float seconds);
    void stopRefill();
    // A card back leaves the deck after the delay, turning once and growing to the size of `to`,
    // and lies there until the deal ends.
    void dealCard(std::size_t index, const engine::Node& to, float delaySeconds, float seconds);
    void endDeal();
    // Every flight ends at once and its chips or cards go.
    void stop();

    engine::Node* movingBet(int32_t chair) const;
    engine::Node* dealtCard(std::size_t index) const;
    engine::Node* refillChips() const { return refill_; }
    bool anyBetMoving() const;

  private:
    // The chair's moving chips shown at from with the amount; null for no chair or no chips.
    engine::Node* launch(int32_t chair, int64_t amount, const engine::Node& from);
    // The chips move to `to` on the table's tween group and hide when they arrive.
    void flyThenHide(engine::Node& chips, engine::Vec3 to, float seconds);

    std::array<PokerChipLabel, kChairs> moving_{};
    std::array<engine::Node*, kDealtCards> dealt_{};
    engine::Node* refill_ = nullptr;
};

}  // namespace poker
