#pragma once

// The table's widgets beyond the seats and the betting bar, as the table controller calls them:
// the pot, the deal, and the side show, jackpot, variations, force tokens, show banner,
// switch-game button and no-limit bonus. Each is a small interface whose
// defaults do nothing, so a table without the widget yet still runs its rounds.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "games/teenpatti/views/PlayerView.h"

namespace CommonMessage {
class ClaimNoLimitBonusResponse;
class JackpotBroadcastCriteria;
}  // namespace CommonMessage
namespace TeenpattiMessage {
class SideShowRequest;
}  // namespace TeenpattiMessage

namespace teenpatti {

using SeatViews = std::vector<PlayerView*>;

// The pot label in the middle of the table.
class PotView {
  public:
    virtual ~PotView() = default;
    // The pot the label should show; the bet flights end by moving the label here.
    int64_t newValue = 0;
    // 0 does nothing; otherwise the pot shows and its label moves to the amount.
    virtual void addBetToPot(int64_t /*amount*/, bool /*animate*/) {}
    // Value 0, text "0", hidden.
    virtual void clear() { newValue = 0; }
};

class CardDealingView {
  public:
    virtual ~CardDealingView() = default;
    // Cards fly to the seats in order after the delay.
    virtual void doCardDealing(float /*delaySeconds*/, const SeatViews& /*seats*/) {}
    virtual void killandClear() {}
};

class ChipsFlight {
  public:
    virtual ~ChipsFlight() = default;
    virtual void KillAnim() {}
};

class SideShowView {
  public:
    virtual ~SideShowView() = default;
    // Whole seconds the user has to answer a side-show request.
    int32_t sideShowTime = 0;
    // The user's answer to a request, from the popup's buttons.
    std::function<void(bool accepted)> onAnswer;
    virtual void setFromUser(const TeenpattiMessage::SideShowRequest& /*request*/) {}
    virtual void showSideShowLayout(const std::string& /*askerName*/, int64_t /*receivedTimeDiff*/) {}
    virtual void sideShowRequestAnimation(PlayerView* /*from*/, PlayerView* /*to*/, bool /*isForce*/,
                                          const SeatViews& /*seats*/) {}
    virtual void showSideshowDisplay() {}
    virtual void killSideShowAnim(bool /*all*/) {}
    virtual void showAcceptRejAnimation(bool /*accepted*/, PlayerView* /*opponent*/) {}
    virtual void killSideShowAfterAnim() {}
    virtual void clearAll() {}
    virtual void onAppResume(int64_t /*pauseTimeMs*/) {}
    // The forced side show's hammer goes.
    virtual void removeHammer() {}
    // A press on the resting hammer, with the chair it struck.
    std::function<void(int32_t chair)> onHammerClick;
};

class JackpotView {
  public:
    virtual ~JackpotView() = default;
    // The user's share of the pot that went to the jackpot, -1 for none.
    int64_t jackPotSplit = -1;
    virtual void showTotalJackpot(int64_t /*value*/, bool /*animate*/) {}
    virtual void showJackpotWinnerPopup(int64_t /*potAmount*/) {}
    virtual void showBroadCastMessage(const std::vector<std::string>& /*params*/,
                                      const std::string& /*message*/,
                                      const CommonMessage::JackpotBroadcastCriteria& /*criteria*/) {}
    virtual void handleHintCloseTime() {}
    // The about-the-jackpot hint, opened at most a few times per device.
    virtual void showHint(bool /*show*/) {}
    // The banner of a jackpot winner, with the amount as the server wrote it.
    virtual void showWinnerBanner(const std::string& /*name*/, const std::string& /*amount*/,
                                  const std::string& /*pictureUrl*/) {}
    virtual void showWinningText(bool /*show*/) {}
    // The user's share rises from the pot into the meter; it is used up by this.
    virtual void showWintextAnimation() {}
    // Where the meter stands on the screen, when there is one.
    virtual std::optional<engine::Vec3> jackpotTotalPosition() const { return std::nullopt; }
};

class VariationView {
  public:
    virtual ~VariationView() = default;
    // The round's jokers.
    std::optional<PlayerView::Cards> jokerCardsData;
    std::optional<PlayerView::Cards> jokersInHandData;
    virtual void setJokerCards(std::optional<PlayerView::Cards> jokers,
                               std::optional<PlayerView::Cards> inHand) {
        jokerCardsData = std::move(jokers);
        jokersInHandData = std::move(inHand);
    }
    virtual void showVariationIndicator(bool /*show*/, int32_t /*variationType*/, bool /*animate*/) {}
    virtual void showSelectingVariationAnim(bool /*show*/, PlayerView* /*dealer*/) {}
    virtual void showSelectVariationPopup(bool /*show*/, PlayerView* /*dealer*/, int32_t /*timeout*/) {}
    virtual void handleVariationSelection(int64_t /*dealerId*/, int64_t /*myId*/, PlayerView* /*dealer*/,
                                          int32_t /*timeoutMs*/) {}
    // The dealer's choice, to send; a press on the indicator, to open the table help.
    std::function<void(int32_t variationType)> onChoice;
    std::function<void()> onIndicator;
};

// The force-token feature's facade.
class ForceTokensView {
  public:
    virtual ~ForceTokensView() = default;
    virtual void init() {}
    virtual void updateData() {}
    virtual void showTotalFCountDisplay(bool /*show*/) {}
    virtual void setAvailableForceTokens(int64_t /*tokens*/) {}
    virtual void setTurnFlag(bool /*myTurn*/) {}
    virtual void showForceSideShowButton(bool /*show*/) {}
    virtual void showPopup(const std::string& /*type*/, bool /*show*/) {}
};

// The show banner that flies from one seat to another.
class ShowBanner {
  public:
    virtual ~ShowBanner() = default;
    virtual void fly(PlayerView& /*from*/, PlayerView& /*to*/) {}
    virtual void hide() {}
};

class NoLimitBonusView {
  public:
    virtual ~NoLimitBonusView() = default;
    // The stored answer: a popup it opens clears its showpopup, so it never opens twice.
    virtual void onMessage(bool /*isServer*/, CommonMessage::ClaimNoLimitBonusResponse& /*response*/) {}
    // The press, which asks the server for the bonus; the answer's two popups.
    std::function<void()> onClaim;
    std::function<void(int32_t gamesLeft)> showCountLeft;
    std::function<void(const std::string& message, int64_t chips)> showBonus;
};

}  // namespace teenpatti
