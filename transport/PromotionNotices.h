#pragma once

namespace CommonMessage {
class DealList;
class InviteBounsResponse;
class MegaBonusNotifDetails;
}  // namespace CommonMessage

namespace CommonLibrary {

// What the dispatcher hands to the promotions whatever scene is up: the invite toast, the mega
// bonus reminders and the contextual deals. Main thread only.
class PromotionNotices {
  public:
    virtual ~PromotionNotices() = default;
    virtual void showToastOfSuccessfulInvite(const CommonMessage::InviteBounsResponse& message) = 0;
    virtual void setMegaBonusNotifications(const CommonMessage::MegaBonusNotifDetails& message) = 0;
    virtual void cancelMegaBonusStartNotif() = 0;
    virtual void cancelMegaBonusCollectNotif() = 0;
    virtual void onContextualDealList(const CommonMessage::DealList& message) = 0;
};

}  // namespace CommonLibrary
