#pragma once

#include <functional>
#include <memory>
#include <string>

#include "shell/roles/LobbyPopupRoles.h"

namespace testing_support {

// Lobby popup roles that show nothing, for tests of a lobby or table that do not look at the
// promotions; a test that does overrides what it watches.
class QuietLobbyPopupRoles : public shell::LobbyPopupRoles {
  public:
    // Installs a fresh one for the test.
    static void install() { shell::LobbyPopupRoles::install(std::make_unique<QuietLobbyPopupRoles>()); }

    bool bonusWindowShowing() const override { return false; }
    void showBonusWindow(int64_t, const std::string&, int64_t, int64_t, engine::Node*, float,
                         std::function<void()>) override {}
    void showBonusWindowWithLines(int64_t, const BonusLines&, int64_t, int64_t, engine::Node*, float,
                                  std::function<void()>) override {}
    void showRateUs() override {}
    void hideRateUs() override {}
    void showInviteFriendBonus(int64_t) override {}
    void placeInviteFriends() override {}
    void placeFreeChipsButton(engine::Node*) override {}
    void placeBuyNowButton(engine::Node*) override {}
    void showFreeChipsVideoAd() override {}
    bool placeTargetDeal(engine::Node*) override { return false; }
    void setTargetDeal(const CommonMessage::TargetDealConfigResponse&, engine::Node*) override {}
    void hideTargetDealButton() override {}
    bool targetDealShowing() const override { return false; }
    void openTargetDeal() override {}
    void placeAdhocIcon(engine::Node*) override {}
    void openAdhocPopup() override {}
    void showMegaBonusGotBonus(int32_t, int64_t) override {}
    void placeLobbyBonus(engine::Node*) override {}
    void setLobbyBonusTime(int64_t) override {}
    void onLobbyResume(int64_t) override {}
    void showReturningBonus(const CommonMessage::ReturningBonusResponse&, int, int) override {}
};

}  // namespace testing_support
