#pragma once

#include <array>
#include <functional>
#include <string>

#include "games/poker/views/PokerPlayerView.h"
#include "table/widgets/SeatView.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace table {
class CardView;
class WinSparkles;
}  // namespace table

namespace poker {

// A poker chair on the shared seat view: the player's picture, name and chips, the two hole
// cards (the player's face up, the others' backs until the showdown), the state of the hand, the
// dealer mark, the turn ring and the winner's mark, stars, ray and sparks. Chip flights land after a short
// pause on a delayed call of the seat, so a hidden seat or a killed tween never holds the winner sequence.
class PokerSeatView : public table::SeatView, public PokerPlayerView {
  public:
    // A winner's celebration: the stars, then the particles and the ray, then the pot's chips
    // fly to the seat, land (credited) and fade before the next pot starts.
    static constexpr float kStarsToParticlesSeconds = 0.5f;
    static constexpr float kParticlesToFlightSeconds = 1.0f;
    static constexpr float kPotFlightSeconds = 1.2f;
    static constexpr float kPotFadeSeconds = 0.9f;
    static constexpr float kChatSeconds = 5.0f;
    // The picture of a player without one of their own, from the common bundle.
    // The winning hole cards come forward, grown, hold, and go back; all undone at the end.
    static constexpr float kHandHighlightSeconds = 3.5f;
    static constexpr float kHandHighlightMoveSeconds = 0.5f;
    static constexpr float kHandHighlightHoldSeconds = 3.0f;
    static constexpr float kHandHighlightScale = 1.5f;
    static constexpr int32_t kMyChair = 2;
    static constexpr std::size_t kNameLength = 9;
    // A fold squeezes the hole cards together by this much per card, over the fold's time.
    static constexpr float kPackStep = 10;
    static constexpr float kPackSeconds = 0.5f;
    static constexpr float kJoinSeconds = 0.3f;
    static constexpr float kChipsPanelSeconds = 0.2f;
    static constexpr float kLeaveSeconds = 0.5f;
    static constexpr float kDealerSeconds = 0.4f;
    static constexpr float kDealerPopSeconds = 0.1f;
    static constexpr float kStarsSeconds = 0.3f;
    static constexpr float kSparklesFadeSeconds = 0.5f;

    static PokerSeatView& create(engine::Node& parent, int32_t chair);
    // Where each chair sits, clockwise from the top right, the player's (2) at the bottom.
    static engine::Vec2 chairPosition(int32_t chair);
    // In the seat: the fold's mark, and the check mark without or with a bet in front of it.
    static engine::Vec2 packPosition(int32_t chair);
    static engine::Vec2 checkPosition(int32_t chair, bool aboveBet);
    // The first kNameLength characters (not bytes) of a name.
    static std::string shortName(const std::string& name);

    int32_t chair() const override { return SeatView::chair(); }
    PlayerStates state() const override { return state_; }
    void setState(PlayerStates state) override;
    int64_t getChip() const override { return chips_; }
    void setChip(int64_t chips) override;
    void setPlayerName(const std::string& name) override;
    void setPlayerImage(const std::optional<engine::Sprite>& picture) override;
    void setDealer(bool animate) override;
    void clearDealer() override;
    void showMyCards(const std::vector<std::string>& cards, bool animate) override;
    void setOpenCardsDataVrell(const std::vector<std::string>& cards, bool animate) override;
    void HighLightFinalCards(const std::vector<std::string>& cards, bool isReconnected) override;
    void ShowWinning_Stars_Vrell(int64_t potAmount, PotPayout payout) override;
    void ShowPotAnim_vrell(int64_t potAmount, PotPayout payout) override;
    void ResetPlayerForNewGame() override;
    void endAnimations() override;
    void shiftTurnTimer(int64_t pauseMs) override;
    // Back from the background: a chat line from before is old news.
    void resetAfterResume() override;
    // A line of nothing but spaces hides the bubble.
    void showChatText(const std::string& text) override;
    engine::Node* balanceNode() const override;

    // The check mark beside the seat, where its bet lies or above a bet shown there.
    void showCheckLable(bool isVisible, bool isCheckUpAlign);
    bool checkShown() const;
    bool packShown() const;

    // The table's part when the chair empties: its bet goes with its player.
    std::function<void(int32_t chair)> onLeft;

    // The turn ring runs for the seconds given, or stops.
    void setTurn(bool isTurn, float seconds);
    bool isTurn() const { return isTurn_; }

    engine::Text* stateText() const { return stateText_; }
    table::CardView* holeCard(int32_t index) const;
    bool winnerShown() const;
    // Where the two hole cards lie in the seat, each card in the hand, and after a fold.
    static engine::Vec2 handPosition(int32_t chair);
    static engine::Vec2 holeCardSize(int32_t chair);
    static engine::Vec2 holeCardPosition(int32_t chair, int32_t index);
    static float packOffset(int32_t chair, int32_t index);
    engine::Node* dealerMark() const;
    engine::Node* stars() const { return stars_; }
    engine::Node* ray() const { return ray_; }
    table::WinSparkles* sparkles() const { return sparkles_; }
    float seatAlpha() const;
    // The common bundle's default picture; without it a plain sprite of that name, drawn as the
    // picture's neutral tint.
    static engine::Sprite defaultPicture();

  private:
    void buildPoker();
    // Runs the step after the seconds on a delayed call of the seat, so a killed tween never
    // holds the winner sequence.
    void later(float seconds, std::function<void()> step);
    void drawHand(bool animate);
    void undoHandHighlight();
    void highlightHand(const std::vector<int32_t>& winning);
    void joinAnimation();
    void leaveAnimation();
    void hideWinEffects();
    // The picture's tint for the state: full, dimmed or faint.
    void tintPicture();
    void showRayEffect();
    void playSparkles();
    // The join, leave and dealer animations end in their final look.
    void settleSeat();
    // The fold's mark over the cards, clear of the player's own open cards.
    void showPack(bool shown);

    PlayerStates state_ = PlayerStates::LEFT;
    int64_t chips_ = 0;
    uint64_t flights_ = 0;
    std::vector<std::string> handCodes_;
    std::array<table::CardView*, 2> hole_{};
    engine::Node* hand_ = nullptr;
    engine::Text* stateText_ = nullptr;
    engine::Image* dealerMark_ = nullptr;
    engine::Node* winner_ = nullptr;
    engine::Node* check_ = nullptr;
    engine::Node* pack_ = nullptr;
    engine::Node* stars_ = nullptr;
    engine::Node* ray_ = nullptr;
    table::WinSparkles* sparkles_ = nullptr;
    engine::CanvasGroup* group_ = nullptr;
    // The hole cards face up as last drawn.
    bool handOpen_ = false;
    // The winning hole cards are moved forward.
    bool highlighted_ = false;
    // The player's own cards pulsed in this hand.
    bool cardsPulsed_ = false;
    bool isTurn_ = false;
    float turnSeconds_ = 0;
};

}  // namespace poker
