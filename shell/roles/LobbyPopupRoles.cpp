#include "shell/roles/LobbyPopupRoles.h"

#include "shell/controller/ControllerServices.h"

namespace shell {

namespace {
std::unique_ptr<LobbyPopupRoles>& slot() {
    static std::unique_ptr<LobbyPopupRoles> roles = std::make_unique<LobbyPopupRoles>();
    return roles;
}
void logAsked(const std::string& what) {
    ControllerServices::instance().log("LobbyPopupRoles : " + what + " (no promotions installed)");
}
}  // namespace

LobbyPopupRoles& LobbyPopupRoles::instance() {
    return *slot();
}

void LobbyPopupRoles::install(std::unique_ptr<LobbyPopupRoles> roles) {
    slot() = roles ? std::move(roles) : std::make_unique<LobbyPopupRoles>();
}

void LobbyPopupRoles::showBonusWindow(int64_t bonusType, const std::string&, int64_t chips, int64_t,
                                      engine::Node*, float, std::function<void()>) {
    logAsked("bonus window " + std::to_string(bonusType) + " of " + std::to_string(chips));
}

void LobbyPopupRoles::showBonusWindowWithLines(int64_t bonusType, const BonusLines&, int64_t chips, int64_t,
                                               engine::Node*, float, std::function<void()>) {
    logAsked("bonus window " + std::to_string(bonusType) + " of " + std::to_string(chips));
}

void LobbyPopupRoles::showRateUs() {
    logAsked("rate-us popup");
}

void LobbyPopupRoles::showInviteFriendBonus(int64_t bonusAmt) {
    logAsked("invite bonus of " + std::to_string(bonusAmt));
}

void LobbyPopupRoles::showFreeChipsVideoAd() {
    logAsked("free-chips video offer");
}

void LobbyPopupRoles::setTargetDeal(const CommonMessage::TargetDealConfigResponse&, engine::Node*) {
    logAsked("target deal");
}

void LobbyPopupRoles::showMegaBonusGotBonus(int32_t gid, int64_t rewardAmt) {
    logAsked("mega bonus won in game " + std::to_string(gid) + ": " + std::to_string(rewardAmt));
}

void LobbyPopupRoles::setLobbyBonusTime(int64_t millis) {
    logAsked("lobby bonus in " + std::to_string(millis) + " ms");
}

void LobbyPopupRoles::showReturningBonus(const CommonMessage::ReturningBonusResponse&, int, int) {
    logAsked("returning-bonus calendar");
}

}  // namespace shell
