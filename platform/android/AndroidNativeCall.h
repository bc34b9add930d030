#pragma once

#include <optional>
#include <string>

#include "platform/android/JavaBridge.h"
#include "platform/native/NativeCall.h"

namespace platform {

class NativeCallbacks;

// The bridge on Android: the app's own Java classes, reached by name, and two callback objects
// handed to the Java side. Failures on the Java side reach the caller as JavaError.
class AndroidNativeCall : public NativeCall {
  public:
    static constexpr const char* CLASSNAME = "AndroidNativeCall";

    static constexpr const char* DEVICE_INFO_CONSTANTS =
        "com.brennick.nativefeatures.deviceInfo.DeviceInfoConstants";
    static constexpr const char* GET_DEVICE_DETAILS =
        "com.brennick.nativefeatures.deviceInfo.GetDeviceDetails";
    static constexpr const char* NATIVE_UTILITY = "com.brennick.nativefeatures.utils.NativeUtility";
    static constexpr const char* GUEST_LOGIN = "com.brennick.nativefeatures.utils.GuestLogin";
    static constexpr const char* GUEST_LOGIN_CALLBACK =
        "com.brennick.nativefeatures.utils.GuestLogin$GuestLoginCallback";
    static constexpr const char* ENGINE_CALLBACK_SYSTEM =
        "com.brennick.nativefeatures.utils.EngineCallBackSystem";
    static constexpr const char* ENGINE_CALLBACK =
        "com.brennick.nativefeatures.utils.EngineCallBackSystem$EngineCallback";
    static constexpr const char* LOCAL_NOTIFICATION = "com.brennick.Notifications.LocalNotification";
    static constexpr const char* MAP_GET_SIGNATURE = "(Ljava/lang/String;)Ljava/lang/String;";

    // Set when the Java side reports that the several-permissions request was shown; cleared
    // once that has been tracked.
    static inline bool isMultiPermissionAsked = false;

    // Neither is owned; both outlive the bridge.
    AndroidNativeCall(JavaBridge& java, NativeCallbacks& callbacks) : java_(java), callbacks_(callbacks) {}

    void nanigans_init() override;
    void getDeviceDetails() override;
    void setConnectionType() override;
    void loginAsGuest() override;
    void openSettings() override;
    void showToast(const std::string& message) override;
    void trackAppLuch(const std::string& /*url*/) override {}
    void trackEvent(const std::string& /*eventType*/) override {}
    void askSingleAndroidPermission(const std::string& eventType) override;
    void askMultipleAndroidPermission() override;
    void trackMultiPermision() override;
    std::int64_t getLaunchTime() override;
    void generateSessionID() override;
    std::string getSessionID() override;
    std::string getGCMID() override;
    bool isNotifLaunch() override;
    std::string notifRef() override;
    std::string notiCode() override;
    void removeGCMID() override;
    void callToPlatform(const std::string& TAG, const NativeValue& data) override;
    bool sharesThroughOtherApp() override { return true; }
    void initEngineCallBackSystem() override;
    bool checkPermission(const std::string& permission) override;
    bool getAutomationVariable() override { return false; }
    void ScheduleLocalNotification(const std::string& title, const std::string& Content,
                                   const std::string& ScheduleTimMilliSeconds, const std::string& NotiID,
                                   const std::string& NotifTrackingStr) override;
    void CancelLocalNotifis(const std::string& ID) override;
    void zaprHandling(bool /*isZaprEnabled*/) override {}
    void ZaprPermissions() override {}
    void SetBundleVersionCode() override;
    std::string GetAndroidArchitecture() override { return {}; }

  private:
    // The Java callback system, looked up on first need and kept; none where there is none.
    std::optional<JavaObject> callbackSystem();
    NativeValue utility(const char* method, std::vector<NativeValue> args = {});

    JavaBridge& java_;
    NativeCallbacks& callbacks_;
    std::optional<JavaObject> engineCallBackInstance_;
};

}  // namespace platform
