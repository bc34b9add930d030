/*
 * Declares the three interfaces through which decoded messages reach the scene on screen: one for
 * messages common to scenes, one for the lobby and one for a table. MessageHandler obtains them
 * from its controller(), lobby() and table() and so depends on these interfaces rather than on
 * concrete controllers. Almost every handler is pure virtual, so a new one must be implemented by
 * every concrete controller; the exception has an empty body and may be left out.
 */
#pragma once

#include "transport/SignalStrengthLogic.h"

namespace CommonMessage {
// Declarations are enough because the handlers take these types only by reference; an
// implementation that reads a message's fields has to include its definition.
class ABFeatures;
class AccountDetailResponse;
class ChatResponse;
class ClaimDetailResponse;
class CommonAccountUxResponse;
class DealContextConfig;
class EarnChipsResponse;
class GetAllTemplateResponse;
class InviteFriendBonusPopup;
class LobbyItemList;
class MegaBonusClaimResponse;
class MegaBonusDetails;
class MobileVerificationOTPConfig;
class MobileVerificationPopup;
class MobileVerificationResponse;
class NLBootResponse;
class PaymentCompleteResponse;
class PaymentInitResponse;
class PaymentShopResponse;
class PopupList;
class PromotionalStoreMessage;
class TournamentResponse;
class VerifyCodeResponse;
class VideoToShowResponse;
}  // namespace CommonMessage

namespace CommonLibrary {

// The current scene controller's handlers of common messages. Handlers without an argument
// read the message store.
class CommonMessageSink {
  public:
    // Virtual so that a controller deleted through a pointer to this interface is destroyed
    // completely.
    virtual ~CommonMessageSink() = default;
    // Messages arrive as const references, which give the handler no ownership; one that needs the
    // data after it returns should keep a copy.
    virtual void handleAccDetResponce(const CommonMessage::AccountDetailResponse& message) = 0;
    virtual void onPaymentCompleteResponse(const CommonMessage::PaymentCompleteResponse& message) = 0;
    virtual void onPaymentInitResponse(const CommonMessage::PaymentInitResponse& message) = 0;
    virtual void onPaymentShopResponse(const CommonMessage::PaymentShopResponse& message) = 0;
    // Nothing is passed here, so the response has to be in the message store before the call, or
    // the handler would read what was there earlier.
    virtual void handleClaimNoLimitBonusResponse() = 0;
    virtual void onABFeatures(const CommonMessage::ABFeatures& message) = 0;
    virtual void handleAdhocRes() = 0;
    virtual void handleTargetDeal() = 0;
    virtual void onPromoStrMsg(const CommonMessage::PromotionalStoreMessage& message) = 0;
    virtual void onLobbyList(const CommonMessage::LobbyItemList& message) = 0;
    virtual void megaBonusDetailsHandler(const CommonMessage::MegaBonusDetails& message) = 0;
    virtual void megaBonusClaimResponseHandler(const CommonMessage::MegaBonusClaimResponse& message) = 0;
    virtual void showNumberChangePopUp(const CommonMessage::MobileVerificationPopup& message) = 0;
    virtual void showMobileVerificationBonusPopup(
        const CommonMessage::MobileVerificationResponse& message) = 0;
    virtual void showOtpPopup(const CommonMessage::MobileVerificationOTPConfig& message) = 0;
    virtual void handleNLBootRes(const CommonMessage::NLBootResponse& message) = 0;
    virtual void onTournamentResponse(const CommonMessage::TournamentResponse& message) = 0;
    virtual void handleContextualdeal(const CommonMessage::DealContextConfig& message) = 0;
    virtual void onEarnChipsResponse(const CommonMessage::EarnChipsResponse& message) = 0;
    virtual void onVerifyCodeResponse(const CommonMessage::VerifyCodeResponse& message) = 0;
};

// The current lobby controller's handlers.
class LobbyMessageSink {
  public:
    virtual ~LobbyMessageSink() = default;
    virtual void ShowVideoResponse(const CommonMessage::VideoToShowResponse& message) = 0;
    virtual void onClaimDetailResponse(const CommonMessage::ClaimDetailResponse& message) = 0;
    // This handler and the two after it take the same PopupList type, so the caller has to choose
    // between them by something other than the message's type.
    virtual void VideoAdsAutoPopup(const CommonMessage::PopupList& message) = 0;
    virtual void showAutoRateUsPopup(const CommonMessage::PopupList& message) = 0;
    virtual void showAutoInviteFriendPopup(const CommonMessage::PopupList& message) = 0;
    virtual void showInviteFriendBonusPopup(const CommonMessage::InviteFriendBonusPopup& message) = 0;
    virtual void showConversionPopup(const CommonMessage::CommonAccountUxResponse& message) = 0;
    // After the template list is stored; a lobby that waits on it for a boot list applies it.
    virtual void onGetAllTemplateResponse(const CommonMessage::GetAllTemplateResponse&) {}
};

// The current table controller's handlers.
class TableMessageSink {
  public:
    virtual ~TableMessageSink() = default;
    virtual void showChatMessage(const CommonMessage::ChatResponse& message) = 0;
    // Takes a state instead of a message. The enumeration is nested in SignalStrengthLogic, and a
    // nested type cannot be named from a forward declaration of its class, which is why that
    // header is included above.
    virtual void setSignalStrength(SignalStrengthLogic::SignalStrengthStates state) = 0;
};

}  // namespace CommonLibrary
