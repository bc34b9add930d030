#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace CommonLibrary {

// One tracking event for the web collector.
struct TrackingEvent {
    std::string st1, st2, st3, name, value;
    bool operator==(const TrackingEvent&) const = default;
};

// The shell's services that the dispatcher calls whatever scene is up (the platform's and the
// promotions' are their own roles: PlatformReports, PromotionNotices). Main thread only.
class ClientServices {
  public:
    virtual ~ClientServices() = default;

    // The scene controllers' log (written only against a non-production server).
    virtual void showLog(const std::string& text) = 0;
    virtual void setBusyCursor(bool on) = 0;
    // Fills the shared tracking record and sends it.
    virtual void trackAction(const TrackingEvent& event) = 0;

    // --- local storage ---
    virtual std::string getStringValue(std::string_view name) = 0;
    virtual std::int32_t getIntValue(std::string_view name) = 0;
    virtual bool getBooleanValue(std::string_view name) = 0;
    virtual void storeLocally(std::string_view name, std::string_view value) = 0;
    virtual void storeLocally(std::string_view name, std::int32_t value) = 0;
    virtual void storeLocally(std::string_view name, bool value) = 0;
};

}  // namespace CommonLibrary
