#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "games/teenpatti/views/PlayerView.h"
#include "table/model/TurnClock.h"

namespace table {
class TablePot;
}

namespace teenpatti {

class JackpotView;
class PotView;
class TeenpattiSeatView;

// A teen patti chair as the controller drives it, drawn on a TeenpattiSeatView: each state's
// look, the hand's cards, the turn ring on the turn's clock, the bets flying to the pot and the
// win amount flying from the pot to the seat. Every tween carries the table's group, so the end
// of a round stops them all.
class TeenpattiPlayerView : public PlayerView {
  public:
    // How long the winner's amount flies, then rests, before it lands on the seat.
    static constexpr float kWinFlight = 1.5f, kWinRest = 0.5f, kWinLand = 0.5f;
    // From the stars to the win amount taking off.
    static constexpr const char* kSelectingText = "Selecting a Variation";
    static constexpr float kSelectingDotSeconds = 0.125f, kSelectingDots = 3;
    static constexpr float kSeenAfterClose = 0.4f;
    static constexpr float kStarsToWinAmount = 1.5f;
    // The sparks start this long after the stars and fade out with the win amount.
    static constexpr float kStarsToSparkles = 0.5f;
    static constexpr float kSparklesFade = 0.5f;

    TeenpattiPlayerView(int32_t chair, TeenpattiSeatView& seat, PotView& pot, table::TablePot& tablePot);

    void setState(PlayerStates state) override;
    void initLeftState() override;
    void setTurn(bool isTurn, float configTurnTime) override;
    void fixTurn(int64_t pauseTimeMs) override;
    void setChips(int64_t chips) override;
    void setPlayerName(const std::string& playerName) override;
    // None (no picture of the player's own) puts the default picture up, or the neutral frame
    // when there is no default either: a chair never keeps the last player's picture.
    void setPlayerImage(bool show, const engine::Sprite* picture) override;
    // The picture of a seat without one; shown at once.
    void setDefaultPicture(const engine::Sprite* picture);
    // The table's jackpot, which a win feeds.
    void setJackpot(JackpotView* jackpot) { jackpot_ = jackpot; }
    void setOpenCardsData(const Cards& openCards, const std::optional<Cards>& jokerCards,
                          const Cards& jokersInHandCards) override;
    void killPlayerViewCardAnimations() override;
    void showDealerIcon(bool isDealer, bool animate) override;
    void setNoLimitRelated() override;
    void playBet(int64_t amount, const std::string& betType, bool animate) override;
    void setPotAmount(int64_t amount) override { potAmount_ = amount; }
    void showChatText(const std::string& message) override;
    void cardGlowAnimation(float delay, bool value, int32_t count) override;
    engine::Node* node() const override;
    engine::Node* balanceNode() const override;
    engine::Node* handCard(std::size_t index) const override;
    void showHammerHitAnimation() override;
    void showSelectingVariationAnim(bool show) override;

    static constexpr const char* kSelectingVariation = "SelectingVariation";

    TeenpattiSeatView* seat() const { return seat_.get(); }
    // Where the deal throws this chair's cards; a state past the deal clears them.
    void setDealLayer(engine::Node* layer) { dealLayer_ = layer; }

  private:
    double now() const;
    // Grey or the normal colours; fadeHand greys the hand over the pack's time.
    void applyColour(bool grey, bool fadeHand = false);
    void applyPictureColour();
    void showBalance(bool show);
    void startWin(float starsDelay, bool animateName, bool jackpot);
    void landWinAmount();
    // The won amount flies from the pot (or, for a jackpot, from the jackpot's meter) to the seat.
    void flyWinAmount(bool jackpot);
    // The spinner over the user's cards, turning until the next state.
    void showCardLoader(bool visible);
    void stopEffects();
    // The seat at rest: shown at full size and alpha, its balance plate included.
    void fullLook(TeenpattiSeatView& seat);
    // The seat grows in, then its balance plate pops; leaving, it shrinks to half and fades out.
    void joinAnimation(TeenpattiSeatView& seat);
    void leaveAnimation(TeenpattiSeatView& seat);
    static std::array<engine::Node*, 2> balanceParts(TeenpattiSeatView& seat);

    engine::Ref<TeenpattiSeatView> seat_;
    PotView& pot_;
    engine::Ref<table::TablePot> tablePot_;
    engine::Ref<engine::Node> dealLayer_;
    table::TurnClock clock_;
    // The picture's own colour, which grey darkens.
    engine::Color pictureColour_ = engine::Color::white();
    // The empty frame's colour, kept for a seat whose picture goes.
    engine::Color emptyColour_ = engine::Color::white();
    const engine::Sprite* defaultPicture_ = nullptr;
    bool grey_ = false;
    JackpotView* jackpot_ = nullptr;
    int64_t potAmount_ = 0;
    bool noLimitPlayerChanges_ = false;
    float plateAlpha_ = 1;
    engine::Color plateColour_ = engine::Color::white();
};

}  // namespace teenpatti
