#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "shell/roles/InviteViews.h"
#include "shell/roles/NoticeViews.h"
#include "shell/roles/PromotionViews.h"
#include "shell/roles/ShellPopupViews.h"
#include "shell/roles/StoreViews.h"

namespace shell {

// The popups and buttons that the scene controllers open but that other subsystems build, as one
// set of roles: each subsystem implements its own role and app/ composes them. A role left out
// does nothing and answers false.
class SceneViews {
  public:
    using InviteFriends = InviteViews::InviteFriends;
    struct Roles {
        StoreViews* store = nullptr;
        InviteViews* invites = nullptr;
        PromotionViews* promotions = nullptr;
        ShellPopupViews* popups = nullptr;
        NoticeViews* notices = nullptr;
    };

    explicit SceneViews(Roles roles) : roles_(roles) {}
    // One object that plays every role (a stand-in).
    template <class All>
    static SceneViews allOf(All& all) {
        return SceneViews({&all, &all, &all, &all, &all});
    }
    Roles& roles() { return roles_; }

    void showStore(const CommonMessage::PaymentShopResponse& shop, bool openAnimated);
    bool hasStore() const;
    void setStorePromoData(const CommonMessage::PromotionalStoreMessage& promo);
    bool prepareStorePromo();
    void fillStorePromo(const CommonMessage::PromotionalStoreMessage& promo);
    bool showStorePromo();
    bool showPaymentSuccess(int64_t chips, int64_t offerChips);
    void showPaymentFailure();
    void showNotEnoughChips(int64_t minBuyIn);

    void showInviteFriends(const InviteFriends& data);
    void showChipsAdded(const std::string& chipsText);
    void clearClaimRefBonus();

    void setDealButtonVisible(bool visible);
    void showMegaBonusPopup(const std::string& location, bool isAuto, float autoCloseSeconds);
    void scheduleMegaBonusReminder(int32_t kind, int64_t millisFromNow);
    void cancelMegaBonusReminder(int32_t kind);

    void showSettings();
    void showAbout(bool show);
    void showInformation(const std::string& header, const std::string& text, const std::string& button,
                         std::function<void()> onButton);
    void showExitGamePopup();

    bool showMandatoryUpdate(const CommonMessage::VersionUpdateResponse& update);
    void showMaintenance(const CommonMessage::DownTimePage& downtime);
    void showLimitedLogin(const CommonMessage::LimitFBDetails& details, int64_t fbid,
                          const std::string& name);

  private:
    Roles roles_;
};

}  // namespace shell
