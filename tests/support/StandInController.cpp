/*
 * Puts a log line around the messages that reach a scene's controller, so a run shows what was
 * handed over and in which order. Every override writes through logReceived, which adds the class
 * name and sends the line to the log of the shared ControllerServices. Most of them then pass the
 * message on to ParentController, so the shared behaviour still runs. The deal, claim, mega-bonus
 * and mobile verification handlers stop at the log line and leave the base out.
 */
#include "tests/support/StandInController.h"

#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/DealContextConfig.h"
#include "messages/common/CommonMessage/EarnChipsResponse.h"
#include "messages/common/CommonMessage/LobbyItemList.h"
#include "messages/common/CommonMessage/MegaBonusClaimResponse.h"
#include "messages/common/CommonMessage/MegaBonusDetails.h"
#include "messages/common/CommonMessage/MobileVerificationOTPConfig.h"
#include "messages/common/CommonMessage/MobileVerificationPopup.h"
#include "messages/common/CommonMessage/MobileVerificationResponse.h"
#include "messages/common/CommonMessage/NLBootResponse.h"
#include "messages/common/CommonMessage/PaymentCompleteResponse.h"
#include "messages/common/CommonMessage/PaymentInitResponse.h"
#include "messages/common/CommonMessage/PaymentShopResponse.h"
#include "messages/common/CommonMessage/PromotionalStoreMessage.h"
#include "messages/common/CommonMessage/TournamentResponse.h"
#include "messages/common/CommonMessage/VerifyCodeResponse.h"
#include "shell/controller/ControllerServices.h"
#include "shell/state/NameConstants.h"

namespace testing_support {

void StandInController::logReceived(const std::string& what) const {
    shell::ControllerServices::instance().log(CLASSNAME + " : " + what);
}

// The base runs first here, unlike in the message handlers below, so the index in the line is the
// one that holds once the base has handled the load.
void StandInController::onSceneLoad(const shell::ParentController::Dictionary& loadData) {
    shell::ParentController::onSceneLoad(loadData);
    logReceived("onSceneLoad PrevSceneIndex " + std::to_string(prevSceneIndex()));
}

// Logging comes before the base call, so this line precedes whatever the base writes while it
// handles the message. The other forwarding handlers keep the same order.
void StandInController::handleAccDetResponce(const CommonMessage::AccountDetailResponse& message) {
    logReceived("handleAccDetResponce");
    shell::ParentController::handleAccDetResponce(message);
}

void StandInController::onABFeatures(const CommonMessage::ABFeatures& message) {
    logReceived("onABFeatures");
    shell::ParentController::onABFeatures(message);
}

void StandInController::onPromoStrMsg(const CommonMessage::PromotionalStoreMessage& message) {
    logReceived("onPromoStrMsg");
    shell::ParentController::onPromoStrMsg(message);
}

void StandInController::handleNLBootRes(const CommonMessage::NLBootResponse& message) {
    logReceived("handleNLBootRes");
    shell::ParentController::handleNLBootRes(message);
}

void StandInController::onPaymentShopResponse(const CommonMessage::PaymentShopResponse& message) {
    logReceived("onPaymentShopResponse");
    shell::ParentController::onPaymentShopResponse(message);
}

void StandInController::onTournamentResponse(const CommonMessage::TournamentResponse& message) {
    logReceived("onTournamentResponse");
    shell::ParentController::onTournamentResponse(message);
}

void StandInController::onEarnChipsResponse(const CommonMessage::EarnChipsResponse& message) {
    logReceived("onEarnChipsResponse");
    shell::ParentController::onEarnChipsResponse(message);
}

void StandInController::onVerifyCodeResponse(const CommonMessage::VerifyCodeResponse& message) {
    logReceived("onVerifyCodeResponse");
    shell::ParentController::onVerifyCodeResponse(message);
}

void StandInController::onPaymentCompleteResponse(const CommonMessage::PaymentCompleteResponse& message) {
    logReceived("onPaymentCompleteResponse");
    shell::ParentController::onPaymentCompleteResponse(message);
}

void StandInController::onPaymentInitResponse(const CommonMessage::PaymentInitResponse& message) {
    logReceived("onPaymentInitResponse");
    shell::ParentController::onPaymentInitResponse(message);
}

// Ends at the log line: the base version is not called, so nothing it might do for this message
// happens here.
void StandInController::handleTargetDeal() {
    logReceived("handleTargetDeal");
}

void StandInController::handleAdhocRes() {
    logReceived("handleAdhocRes");
}

void StandInController::handleClaimNoLimitBonusResponse() {
    logReceived("handleClaimNoLimitBonusResponse");
}

// The deal id is part of the line, so two deals can be told apart; the base is not called.
void StandInController::handleContextualdeal(const CommonMessage::DealContextConfig& message) {
    logReceived("handleContextualdeal " + std::to_string(message.dealId));
}

// Unlike its neighbours, this one goes on to the base after logging.
void StandInController::onLobbyList(const CommonMessage::LobbyItemList& message) {
    logReceived("onLobbyList");
    shell::ParentController::onLobbyList(message);
}

// The message is left unnamed because nothing in it is read: the line is the same whatever it
// holds.
void StandInController::megaBonusClaimResponseHandler(const CommonMessage::MegaBonusClaimResponse&) {
    logReceived("megaBonusClaimResponseHandler");
}

void StandInController::megaBonusDetailsHandler(const CommonMessage::MegaBonusDetails&) {
    logReceived("megaBonusDetailsHandler");
}

// This and the two handlers below only note that a popup was asked for; none is opened.
void StandInController::showNumberChangePopUp(const CommonMessage::MobileVerificationPopup&) {
    logReceived("showNumberChangePopUp");
}

void StandInController::showOtpPopup(const CommonMessage::MobileVerificationOTPConfig&) {
    logReceived("showOtpPopup");
}

void StandInController::showMobileVerificationBonusPopup(const CommonMessage::MobileVerificationResponse&) {
    logReceived("showMobileVerificationBonusPopup");
}

}  // namespace testing_support
