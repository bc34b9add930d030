#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/native/NativeValue.h"

namespace platform {

// The one road from the client's logic to the platform's own code: device details, the session
// id, permissions, the guest login, toasts, local notifications, launch data and tagged calls.
// The base class is the platform that offers none of it: texts are "", answers false or 0.
// Every operation is called on the main thread.
class NativeCall {
  public:
    // Builds the variant for the running platform; set by the application before first use.
    using Factory = std::function<std::unique_ptr<NativeCall>()>;

    NativeCall() = default;
    virtual ~NativeCall() = default;
    NativeCall(const NativeCall&) = delete;
    NativeCall& operator=(const NativeCall&) = delete;

    // The bridge, made on first use by the installed factory (the base class without one) and
    // kept for the run.
    static NativeCall& Instance();
    static void setFactory(Factory factory);
    // Drops the bridge, so the next Instance() makes a new one (start-up and tests).
    static void reset();

    virtual void nanigans_init() {}
    virtual void getDeviceDetails() {}
    virtual void setConnectionType() {}
    virtual void loginAsGuest() {}
    virtual void openSettings() {}
    virtual void showToast(const std::string& /*message*/) {}
    virtual void trackAppLuch(const std::string& /*url*/) {}
    virtual void trackEvent(const std::string& /*eventType*/) {}
    virtual void askSingleAndroidPermission(const std::string& /*eventType*/) {}
    virtual void askMultipleAndroidPermission() {}
    virtual void trackMultiPermision() {}
    virtual std::int64_t getLaunchTime() { return 0; }
    virtual void generateSessionID() {}
    virtual void ShowDialogPopup(const std::string& /*title*/, const std::string& /*message*/,
                                 const std::string& /*yes*/, const std::string& /*no*/) {}
    virtual std::string getSessionID() { return {}; }
    virtual std::string getGCMID() { return {}; }
    virtual bool isNotifLaunch() { return false; }
    virtual std::string notifRef() { return {}; }
    virtual std::string notiCode() { return {}; }
    virtual void removeGCMID() {}
    virtual void callToPlatform(const std::string& /*TAG*/, const NativeValue& /*data*/) {}
    // Whether "SHARE_THROUGH_OTHER_APP" reaches a share sheet of the platform's own.
    virtual bool sharesThroughOtherApp() { return false; }
    virtual void initEngineCallBackSystem() {}
    virtual bool checkPermission(const std::string& /*permission*/) { return false; }
    virtual bool getAutomationVariable() { return false; }
    virtual void ScheduleLocalNotification(const std::string& /*title*/, const std::string& /*Content*/,
                                           const std::string& /*ScheduleTimMilliSeconds*/,
                                           const std::string& /*NotiID*/,
                                           const std::string& /*NotifTrackingStr*/) {}
    virtual void CancelLocalNotifis(const std::string& /*ID*/) {}
    virtual void zaprHandling(bool /*isZaprEnabled*/) {}
    virtual void ZaprPermissions() {}
    // The installed app's version code into GameData; without a way to ask, 200.
    virtual void SetBundleVersionCode();
    virtual std::string GetAndroidArchitecture() { return {}; }

    static constexpr std::int32_t DEFAULT_BUNDLE_VERSION_CODE = 200;
};

}  // namespace platform
