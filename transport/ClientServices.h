#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace CommonMessage {
class AdvVideoCompleteResponse;
class DealList;
class InviteBounsResponse;
class MegaBonusNotifDetails;
}  // namespace CommonMessage

namespace CommonLibrary {

// One tracking event for the web collector.
struct TrackingEvent {
    std::string st1, st2, st3, name, value;
    bool operator==(const TrackingEvent&) const = default;
};

// The services of the shell and its neighbours that the dispatcher calls whatever scene is up.
// Main thread only.
class ClientServices {
  public:
    virtual ~ClientServices() = default;

    // The scene controllers' log (written only against a non-production server).
    virtual void showLog(const std::string& text) = 0;
    virtual void setBusyCursor(bool on) = 0;
    // The QA automation hook's record of every dispatched frame.
    virtual void setSocketMessage(std::int32_t classID, const std::string& text) = 0;
    // Fills the shared tracking record and sends it.
    virtual void trackAction(const TrackingEvent& event) = 0;

    // --- local storage ---
    virtual std::string getStringValue(std::string_view name) = 0;
    virtual std::int32_t getIntValue(std::string_view name) = 0;
    virtual bool getBooleanValue(std::string_view name) = 0;
    virtual void storeLocally(std::string_view name, std::string_view value) = 0;
    virtual void storeLocally(std::string_view name, std::int32_t value) = 0;
    virtual void storeLocally(std::string_view name, bool value) = 0;

    // --- neighbours ---
    virtual void trackReturningPlayer(std::int32_t dayReturnCount) = 0;
    virtual void showToastOfSuccessfulInvite(const CommonMessage::InviteBounsResponse& message) = 0;
    virtual void showVideoCompleteResponse(const CommonMessage::AdvVideoCompleteResponse& message) = 0;
    virtual void setMegaBonusNotifications(const CommonMessage::MegaBonusNotifDetails& message) = 0;
    virtual void cancelMegaBonusStartNotif() = 0;
    virtual void cancelMegaBonusCollectNotif() = 0;
    virtual void onContextualDealList(const CommonMessage::DealList& message) = 0;
};

}  // namespace CommonLibrary
