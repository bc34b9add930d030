#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/native/NativeCall.h"

namespace platform {

class NativeCallbacks;

// The bridge on the desktop, honest about Linux: a random session id per run, a device id made
// once per install and kept in the private data folder, no permissions to ask (nothing is held
// back), and toasts and local notifications written to the log. The launch URL and the
// testing-device flag come from the command line and reach the client through the same
// callback path as on a phone, while the callback channel is set up.
class DesktopNativeCall : public NativeCall {
  public:
    static constexpr const char* CLASSNAME = "DesktopNativeCall";
    static constexpr const char* DEVICE_ID_FILE = "device-id";
    // What the server and the collector get of the stored id: its first characters.
    static constexpr std::size_t DEVICE_ID_LENGTH = 20;

    struct Settings {
        std::filesystem::path privateDataFolder;
        // cardclient --automation, --launch-url and --testing-device.
        bool automation = false;
        std::string launchUrl;
        bool testingDevice = false;
        // Where toasts and notifications go; standard error when empty.
        std::function<void(const std::string& line)> log;
        // Shows a toast in the window, over the scene; none: the toast is only logged.
        std::function<void(const std::string& message)> toast;
    };

    // The callbacks are not owned and outlive the bridge; without them nothing is delivered.
    DesktopNativeCall(Settings settings, NativeCallbacks* callbacks);

    void getDeviceDetails() override;
    void showToast(const std::string& message) override;
    void generateSessionID() override { sessionId_ = randomId(); }
    std::string getSessionID() override { return sessionId_; }
    void callToPlatform(const std::string& TAG, const NativeValue& data) override;
    void initEngineCallBackSystem() override;
    bool checkPermission(const std::string& /*permission*/) override { return true; }
    bool getAutomationVariable() override { return settings_.automation; }
    void ScheduleLocalNotification(const std::string& title, const std::string& Content,
                                   const std::string& ScheduleTimMilliSeconds, const std::string& NotiID,
                                   const std::string& NotifTrackingStr) override;
    void CancelLocalNotifis(const std::string& ID) override;

    // The query part of a launch URL: after "?" and before "#"; a text without "?" and without
    // a scheme is taken as the query itself.
    static std::string launchQuery(std::string_view url);
    // 32 lower-case hexadecimal digits from the system's random source.
    static std::string randomId();
    // The id kept in the folder, made and saved (mode 0600) when it is missing or malformed.
    // Without a folder, or when it cannot be written, an id for this run only.
    std::string deviceId();

  private:
    void log(const std::string& text) const;

    Settings settings_;
    NativeCallbacks* callbacks_;
    std::string sessionId_;
    std::string deviceId_;
};

}  // namespace platform
