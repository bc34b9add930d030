#pragma once

#include <cstdint>

#include "table/widgets/SeatView.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

namespace table {
class RayEffect;
class WinSparkles;
}  // namespace table

namespace teenpatti {

class TeenpattiHandCards;

// A teen patti chair on the shared seat view: besides the picture, name, balance, ring and chat
// bubble it holds the three hand cards, the bet bubble left on the seat and the one that flies
// to the pot, the Pack, Seen and See marks, the dealer icon, the winning hand's name, the stars, the sparks,
// the win amount that flies from the pot to the seat, the hand's glow and the cards' spinner.
class TeenpattiSeatView : public table::SeatView {
  public:
    // Where the chairs sit around the table, chair 2 the user's at the bottom.
    static engine::Vec2 chairPosition(int32_t chair);

    static TeenpattiSeatView& create(engine::Node& parent, std::string name, int32_t chair);

    TeenpattiHandCards* hand() const { return hand_; }
    engine::CanvasGroup* canvasGroup() const { return group_; }
    engine::Node* staticBet() const { return staticBet_; }
    engine::Text* staticBetType() const { return staticBetType_; }
    engine::Text* staticBetAmount() const { return staticBetAmount_; }
    engine::Node* dynamicBet() const { return dynamicBet_; }
    engine::Text* dynamicBetAmount() const { return dynamicBetAmount_; }
    engine::Node* pack() const { return pack_; }
    engine::Node* seen() const { return seen_; }
    // Null outside the user's chair.
    engine::Button* see() const { return see_; }
    engine::Node* dealerIcon() const { return dealer_; }
    // The plate under the balance, which pops in after a player sits down.
    engine::Image* balancePlate() const { return plate_; }
    engine::Node* winType() const { return winType_; }
    engine::Text* winTypeText() const { return winTypeText_; }
    engine::Node* stars() const { return stars_; }
    table::WinSparkles* sparkles() const { return sparkles_; }
    table::RayEffect* rayEffect() const { return ray_; }
    // The star burst where the hammer strikes the hand.
    engine::Node* hitStars() const { return hitStars_; }
    // The "JACKPOT" banner over a jackpot winner's seat.
    engine::Node* jackpotText() const { return jackpotText_; }
    engine::Node* winningText() const { return winning_; }
    engine::Text* winningAmount() const { return winningAmount_; }
    // The won amount and its plate, faded together.
    engine::CanvasGroup* winningGroup() const { return winningGroup_; }
    // The glow behind the hand, and the spinner over it while the user's cards are asked for.
    engine::Node* handGlow() const { return handGlow_; }
    engine::Node* cardLoader() const { return cardLoader_; }
    // The static bubble's place in each chair.
    engine::Vec2 staticBetPosition() const;
    engine::CanvasGroup* staticBetGroup() const { return staticBetGroup_; }
    // Where the Pack mark stands over the hand, open or closed.
    static constexpr float kPackBelowOpenHand = 23, kPackLeftOfMyClosedHand = 5;
    engine::Vec2 packPosition(bool handOpen) const;

  private:
    void layOutPlates();
    void buildParts(int32_t chair);

    TeenpattiHandCards* hand_ = nullptr;
    engine::CanvasGroup* group_ = nullptr;
    engine::Node* staticBet_ = nullptr;
    engine::CanvasGroup* staticBetGroup_ = nullptr;
    engine::Text* staticBetType_ = nullptr;
    engine::Text* staticBetAmount_ = nullptr;
    engine::Node* dynamicBet_ = nullptr;
    engine::Text* dynamicBetAmount_ = nullptr;
    engine::Node* pack_ = nullptr;
    engine::Node* seen_ = nullptr;
    engine::Button* see_ = nullptr;
    engine::Node* dealer_ = nullptr;
    engine::Image* plate_ = nullptr;
    engine::Node* winType_ = nullptr;
    engine::Text* winTypeText_ = nullptr;
    engine::Node* stars_ = nullptr;
    table::WinSparkles* sparkles_ = nullptr;
    table::RayEffect* ray_ = nullptr;
    engine::Node* hitStars_ = nullptr;
    engine::Node* jackpotText_ = nullptr;
    engine::Node* winning_ = nullptr;
    engine::Text* winningAmount_ = nullptr;
    engine::CanvasGroup* winningGroup_ = nullptr;
    engine::Node* handGlow_ = nullptr;
    engine::Node* cardLoader_ = nullptr;
};

}  // namespace teenpatti
