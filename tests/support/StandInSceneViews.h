#pragma once

#include <string>
#include <vector>

#include "shell/controller/SceneViews.h"

namespace testing_support {

// Stands in for every role of the scene views until its subsystem is built: every
// request is written to the debug log and kept as one text, in order. No popup exists, so the
// questions whether one exists answer false, except the ones a test turns on.
class StandInSceneViews : public shell::StoreViews,
                          public shell::InviteViews,
                          public shell::PromotionViews,
                          public shell::ShellPopupViews,
                          public shell::NoticeViews {
  public:
    std::vector<std::string> calls;
    // What the stand-in claims to have made.
    bool storeExists = false;
    bool storePromoExists = false;
    bool successPopupExists = false;
    bool mandatoryUpdateExists = false;
    // The information popup's button, as the last showInformation handed it over.
    std::function<void()> informationButton;

    bool called(const std::string& call) const;
    void clear() { calls.clear(); }

    void showStore(const CommonMessage::PaymentShopResponse& shop, bool openAnimated) override;
    bool hasStore() const override { return storeExists; }
    void setStorePromoData(const CommonMessage::PromotionalStoreMessage& promo) override;
    bool prepareStorePromo() override;
    void fillStorePromo(const CommonMessage::PromotionalStoreMessage& promo) override;
    bool showStorePromo() override;
    bool showPaymentSuccess(int64_t chips, int64_t offerChips) override;
    void showPaymentFailure() override;
    void showNotEnoughChips(int64_t minBuyIn) override;
    void showInviteFriends(const InviteFriends& data) override;
    void showChipsAdded(const std::string& chipsText) override;
    void clearClaimRefBonus() override;
    void setDealButtonVisible(bool visible) override;
    void showMegaBonusPopup(const std::string& location, bool isAuto, float autoCloseSeconds) override;
    void scheduleMegaBonusReminder(int32_t kind, int64_t millisFromNow) override;
    void cancelMegaBonusReminder(int32_t kind) override;
    void showSettings() override;
    void showAbout(bool show) override;
    void showInformation(const std::string& header, const std::string& text, const std::string& button,
                         std::function<void()> onButton) override;
    bool showMandatoryUpdate(const CommonMessage::VersionUpdateResponse& update) override;
    void showMaintenance(const CommonMessage::DownTimePage& downtime) override;
    void showLimitedLogin(const CommonMessage::LimitFBDetails& details, int64_t fbid,
                          const std::string& name) override;
    void showExitGamePopup() override;

  private:
    void record(std::string call);
};

}  // namespace testing_support
