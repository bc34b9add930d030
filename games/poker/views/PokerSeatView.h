#pragma once

#include <string>

#include "games/poker/views/PokerPlayerView.h"
#include "table/widgets/SeatView.h"

namespace engine {
class Text;
}

namespace poker {

// A poker chair on the shared seat view: the player's picture, name and chips, the state of the
// hand, the dealer mark and the cards shown, as labels until the table's own art comes. Chip
// flights land after a short pause so the winner sequence runs at a pace one can follow.
class PokerSeatView : public table::SeatView, public PokerPlayerView {
  public:
    static constexpr float kChipsLandSeconds = 0.4f;

    static PokerSeatView& create(engine::Node& parent, int32_t chair);
    // Where each chair sits, the player's (2) at the bottom in the middle.
    static engine::Vec2 chairPosition(int32_t chair);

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
    void ShowWinning_Stars_Vrell(int64_t potAmount, std::function<void()> arrived) override;
    void ShowPotAnim_vrell(int64_t potAmount, std::function<void()> arrived) override;
    void ResetPlayerForNewGame() override;
    void endAnimations() override;
    void shiftTurnTimer(int64_t /*pauseMs*/) override {}
    void resetAfterResume() override {}
    void showChatText(const std::string& text) override { SeatView::showChatText(text); }

    engine::Text* stateText() const { return stateText_; }
    engine::Text* cardsText() const { return cardsText_; }

  private:
    void buildPoker();
    void landChips(std::function<void()> arrived);

    PlayerStates state_ = PlayerStates::LEFT;
    int64_t chips_ = 0;
    uint64_t flights_ = 0;
    engine::Text* stateText_ = nullptr;
    engine::Text* cardsText_ = nullptr;
    engine::Text* dealerText_ = nullptr;
};

}  // namespace poker
