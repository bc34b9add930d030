#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "transport/ClientServices.h"
#include "transport/PromotionNotices.h"

namespace shell {

// The dispatcher's roads into the shell: the scene controllers' log, the busy cursor, tracking,
// local storage, and the promotions' notices, which the current scene controller handles until
// the store lands.
class DispatcherServices : public CommonLibrary::ClientServices, public CommonLibrary::PromotionNotices {
  public:
    void showLog(const std::string& text) override;
    void setBusyCursor(bool on) override;
    void trackAction(const CommonLibrary::TrackingEvent& event) override;

    std::string getStringValue(std::string_view name) override;
    std::int32_t getIntValue(std::string_view name) override;
    bool getBooleanValue(std::string_view name) override;
    void storeLocally(std::string_view name, std::string_view value) override;
    void storeLocally(std::string_view name, std::int32_t value) override;
    void storeLocally(std::string_view name, bool value) override;

    void showToastOfSuccessfulInvite(const CommonMessage::InviteBounsResponse& message) override;
    void setMegaBonusNotifications(const CommonMessage::MegaBonusNotifDetails& message) override;
    void cancelMegaBonusStartNotif() override;
    void cancelMegaBonusCollectNotif() override;
    void onContextualDealList(const CommonMessage::DealList& message) override;
};

}  // namespace shell
