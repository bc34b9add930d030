#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "messages/AbstractMessage.h"
#include "transport/ClientServices.h"

namespace engine {
class Platform;
}

namespace shell {

class PaymentUtils;
class SceneViews;

// The roads from the application controller and the scene controllers to the parts of the client
// built elsewhere: the native bridge, tracking, the login, the social and attribution events, and
// the views of the store and promotions. Each hook may be empty; an empty hook does nothing and
// reads as false, "" or none. The application fills them at start-up; tests fill what they watch.
class ControllerServices {
  public:
    static ControllerServices& instance();

    // --- native bridge ---
    std::function<void()> initEngineCallBackSystem;
    std::function<void()> getDeviceDetails;
    std::function<std::string()> getSessionID;
    std::function<void()> setBundleVersionCode;
    std::function<void(const std::string& message)> showToast;
    std::function<bool(const std::string& permission)> checkPermission;
    std::function<void(const std::string& permission)> askSingleAndroidPermission;
    std::function<void()> openSettings;
    // The code of the notification that launched the app, "" when none did.
    std::function<std::string()> notiCode;
    std::function<bool()> isNotifLaunch;
    std::function<std::string()> notifRef;
    // The QA automation hook is on (the server set-up then reads its server override).
    std::function<bool()> getAutomationVariable;

    // --- tracking ---
    std::function<void(const CommonLibrary::TrackingEvent& event)> trackAction;
    // A record of named values on one of the collector's paths.
    std::function<void(const std::map<std::string, std::string>& record, const std::string& path)> trackData;
    // The launch record (its fields are the tracking sender's).
    std::function<void()> trackLaunch;
    std::function<void(const std::string& sessionId)> setTrackingSessionId;

    // --- login ---
    // The login handler's per-frame step.
    std::function<void()> loginStep;
    std::function<bool()> isLoginComplete;
    std::function<void()> startLoginWithNewSession;
    std::function<void()> initializeSocialSdk;
    std::function<void()> setDeviceDetails;
    std::function<void()> clearLoginFlowData;

    // --- social and attribution events ---
    std::function<void(const std::string& eventType, int64_t value)> trackFbAppEvents;
    std::function<void(int32_t productId, const std::string& price, bool firstPurchase,
                       int32_t purchaseDaySlab)>
        trackRevenue;

    // --- messages ---
    // The dispatcher's send.
    std::function<void(CommonLibrary::AbstractMessage& message)> sendMessage;
    // The asset loader's game bundles; done gets each load status (2: loaded).
    std::function<void(int32_t gameId, std::function<void(int32_t category, int32_t status)> done)>
        loadGameAssetsAsync;
    // The tracking sender's base address, from the server configuration.
    std::function<void(const std::string& url)> setWebCollectorURL;

    // --- the shell's own pieces ---
    std::function<void(bool on)> setBusyCursor;
    // The platform's purchase dialog is open (true) or has answered (false): meanwhile the busy
    // cursor waits for the player and the store, not for the server.
    std::function<void(bool open)> setPurchaseDialogOpen;
    // Stops an audio channel (1 is the looping music channel).
    std::function<void(int channel)> stopSound;
    std::function<void()> playClickSound;
    // The engine's log; standard error when empty.
    std::function<void(const std::string& line)> writeLog;
    // Pages, the application's facts; not owned.
    engine::Platform* platform = nullptr;

    // --- subsystems that come later, through their interfaces; not owned ---
    SceneViews* views = nullptr;
    PaymentUtils* payment = nullptr;

    // Helpers that respect an empty hook.
    void track(const CommonLibrary::TrackingEvent& event) const {
        if (trackAction)
            trackAction(event);
    }
    void busyCursor(bool on) const {
        if (setBusyCursor)
            setBusyCursor(on);
    }
    void purchaseDialogOpen(bool open) const {
        if (setPurchaseDialogOpen)
            setPurchaseDialogOpen(open);
    }
    void toast(const std::string& message) const {
        if (showToast)
            showToast(message);
    }
    void clickSound() const {
        if (playClickSound)
            playClickSound();
    }
    void log(const std::string& line) const;

    void reset() { *this = ControllerServices{}; }
    std::vector<std::string> emptyRequired() const;
};

}  // namespace shell
