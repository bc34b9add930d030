#pragma once

#include <cstdint>
#include <string>

#include "games/teenpatti/flow/TeenpattiGameController.h"

namespace teenpatti {

// What the teen patti table adds to the scene controller's common handlers: account details,
// feature switches, the no-limit bonus, the table help, the mega-bonus counter's place, the
// return from the background and the switch offer.
// Part of the table controller, whose state it reads and changes.
class TeenpattiTableServices {
  public:
    explicit TeenpattiTableServices(TeenpattiGameController& table) : t_(table) {}

    void handleAccDetResponce(const CommonMessage::AccountDetailResponse& acr);
    void onABFeatures(const CommonMessage::ABFeatures& abFeatures);
    void handleNLBootRes(const CommonMessage::NLBootResponse& nlBootResponse);
    void handleClaimNoLimitBonusResponse();
    void claimNoLimitBonusLogic(bool isServer);
    void showLobbyBonosWindow(int32_t bonusType, const std::string& bonusMessage, int64_t chipsVal,
                              int64_t hammer);
    void showBonusCountLeft(int32_t count);
    void showInfoPopup(float autoCloseTimeInSeconds);
    void handleContextualdeal(const CommonMessage::DealContextConfig& dealContextConfig);
    void showMegaBonusView();
    engine::Node* balanceChip();
    void onAppResume(int64_t pauseTime);
    void onSwitchPopupRes(const TeenpattiMessage::SwitchPopUpResponse& response);
    void onSwitchGameBonusResponse(const TeenpattiMessage::SwitchGameBonusResponse& response);

  private:
    TeenpattiGameController& t_;
};

}  // namespace teenpatti
