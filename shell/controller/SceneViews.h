#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace CommonMessage {
class DownTimePage;
class LimitFBDetails;
class PaymentShopResponse;
class PromotionalStoreMessage;
class VersionUpdateResponse;
}  // namespace CommonMessage

namespace shell {

// The popups and buttons that the scene controllers open but that other subsystems build (the
// store and promotions, the settings, the notices of the login). Each later subsystem fills its
// part; until then StandInSceneViews records what was asked.
class SceneViews {
  public:
    virtual ~SceneViews() = default;

    // --- store ---
    // Fills the store with the shop answer and brings it to the front of its layer; opens it
    // unless it is open already and only refreshed.
    virtual void showStore(const CommonMessage::PaymentShopResponse& shop, bool openAnimated) = 0;
    virtual bool hasStore() const = 0;
    virtual void setStorePromoData(const CommonMessage::PromotionalStoreMessage& promo) = 0;
    // Makes the store promotion, placing a shown not-enough-chips popup above it; false when
    // there is none.
    virtual bool prepareStorePromo() = 0;
    virtual void fillStorePromo(const CommonMessage::PromotionalStoreMessage& promo) = 0;
    // False when the promotion was never made.
    virtual bool showStorePromo() = 0;
    // False when there is no success popup.
    virtual bool showPaymentSuccess(int64_t chips, int64_t offerChips) = 0;
    virtual void showPaymentFailure() = 0;

    // --- invites and referral codes ---
    struct InviteFriends {
        std::string subject, popupImage, body, header, resultcode, shareImage;
        // The player's referral code (the player id).
        std::string referralCode;
        bool socialLoggedIn = false;
        // The referral bonus was claimed already.
        bool referralClaimed = false;
    };
    virtual void showInviteFriends(const InviteFriends& data) = 0;
    virtual void showChipsAdded(const std::string& chipsText) = 0;
    // Closes the enter-code popup and switches the invite popup to its claimed state.
    virtual void clearClaimRefBonus() = 0;

    // --- deals and mega bonus ---
    virtual void setDealButtonVisible(bool visible) = 0;
    // location: "0" main lobby, "1" game lobby, "2" elsewhere.
    virtual void showMegaBonusPopup(const std::string& location, bool isAuto, float autoCloseSeconds) = 0;
    // kind: the mega-bonus reminder kinds of GameConstants.
    virtual void scheduleMegaBonusReminder(int32_t kind, int64_t millisFromNow) = 0;
    virtual void cancelMegaBonusReminder(int32_t kind) = 0;

    // --- notices ---
    virtual void showSettings() = 0;
    virtual void showAbout(bool show) = 0;
    // A one-button information popup on the top layer.
    virtual void showInformation(const std::string& header, const std::string& text,
                                 const std::string& button, std::function<void()> onButton) = 0;
    // False when there is no mandatory-update popup.
    virtual bool showMandatoryUpdate(const CommonMessage::VersionUpdateResponse& update) = 0;
    virtual void showMaintenance(const CommonMessage::DownTimePage& downtime) = 0;
    virtual void showLimitedLogin(const CommonMessage::LimitFBDetails& details, int64_t fbid,
                                  const std::string& name) = 0;
    virtual void showExitGamePopup() = 0;
};

}  // namespace shell
