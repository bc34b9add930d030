#pragma once

#include "shell/roles/LobbyPopupRoles.h"

namespace store {

// The lobbies' promotion popups this folder builds: the bonus window, the lobby bonus button,
// the returning-bonus calendar, the target deal, the rate-us popup, the mega bonus collected,
// the invite bonus and the ad-hoc news.
class PromotionRoles : public shell::LobbyPopupRoles {
  public:
    // Installs these roles and the contextual-deal widgets (at a table and in the rummy lobby)
    // for the run.
    static void installAll();

    bool bonusWindowShowing() const override;
    void showBonusWindow(int64_t bonusType, const std::string& message, int64_t chips, int64_t hammers,
                         engine::Node* layer, float autoCloseSeconds, std::function<void()> closed) override;
    void showBonusWindowWithLines(int64_t bonusType, const BonusLines& lines, int64_t chips, int64_t hammers,
                                  engine::Node* layer, float autoCloseSeconds,
                                  std::function<void()> closed) override;
    void showRateUs() override;
    void hideRateUs() override;
    void placeLobbyBonus(engine::Node* layer) override;
    void setLobbyBonusTime(int64_t millis) override;
    void onLobbyResume(int64_t pauseTime) override;
    bool placeTargetDeal(engine::Node* layer) override;
    void setTargetDeal(const CommonMessage::TargetDealConfigResponse& deal, engine::Node* layer) override;
    void hideTargetDealButton() override;
    bool targetDealShowing() const override;
    void openTargetDeal() override;
    void showReturningBonus(const CommonMessage::ReturningBonusResponse& response, int popupLayer,
                            int siblingIndex) override;
    void showMegaBonusGotBonus(int32_t gid, int64_t rewardAmt) override;
    void showInviteFriendBonus(int64_t bonusAmt) override;
    void placeFreeChipsButton(engine::Node* layer) override;
    void placeBuyNowButton(engine::Node* layer) override;
    void placeInviteFriends() override;
    void placeAdhocIcon(engine::Node* layer) override;
    void openAdhocPopup() override;
    // The desktop has no ad network (its rewarded ads never fill): there is no video to offer.
    void showFreeChipsVideoAd() override {}
};

}  // namespace store
