#pragma once

#include <string>

#include "shell/controller/ParentController.h"

namespace testing_support {

// The controller of a scene whose own controller comes later (sign-in, lobbies, tables): the base
// behaviour, and one log line for each message it is handed and each scene load.
class StandInController : public shell::ParentController {
  public:
    // The name is handed on to the base, and the log lines take their prefix from the base's
    // CLASSNAME.
    explicit StandInController(std::string className) : shell::ParentController(std::move(className)) {}

    // Reaches the base before it logs; the overrides that follow, up to onPaymentInitResponse, log
    // first and then reach the base.
    void onSceneLoad(const shell::ParentController::Dictionary& loadData) override;
    void handleAccDetResponce(const CommonMessage::AccountDetailResponse& message) override;
    void onABFeatures(const CommonMessage::ABFeatures& message) override;
    void onPromoStrMsg(const CommonMessage::PromotionalStoreMessage& message) override;
    void handleNLBootRes(const CommonMessage::NLBootResponse& message) override;
    void onPaymentShopResponse(const CommonMessage::PaymentShopResponse& message) override;
    void onTournamentResponse(const CommonMessage::TournamentResponse& message) override;
    void onEarnChipsResponse(const CommonMessage::EarnChipsResponse& message) override;
    void onVerifyCodeResponse(const CommonMessage::VerifyCodeResponse& message) override;
    void onPaymentCompleteResponse(const CommonMessage::PaymentCompleteResponse& message) override;
    void onPaymentInitResponse(const CommonMessage::PaymentInitResponse& message) override;
    // From here to handleContextualdeal the call ends at the log line, without the base.
    void handleTargetDeal() override;
    void handleAdhocRes() override;
    void handleClaimNoLimitBonusResponse() override;
    void handleContextualdeal(const CommonMessage::DealContextConfig& message) override;
    void onLobbyList(const CommonMessage::LobbyItemList& message) override;
    // The rest log only their own name and drop the message unread.
    void megaBonusClaimResponseHandler(const CommonMessage::MegaBonusClaimResponse& message) override;
    void megaBonusDetailsHandler(const CommonMessage::MegaBonusDetails& message) override;
    void showNumberChangePopUp(const CommonMessage::MobileVerificationPopup& message) override;
    void showOtpPopup(const CommonMessage::MobileVerificationOTPConfig& message) override;
    void showMobileVerificationBonusPopup(const CommonMessage::MobileVerificationResponse& message) override;

  protected:
    // "<class> : <what>", on the engine log.
    void logReceived(const std::string& what) const;
};

}  // namespace testing_support
