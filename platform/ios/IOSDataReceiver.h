#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"

namespace platform {

// Receives the iOS side's named messages, one text each, on the main thread and handles each at
// once: the advertising id, operator, device id, model, OS version, session id, connection
// type, bundle version code and the app's return from the lock screen. Its node is kept across
// scene loads; it must exist before the first message.
class IOSDataReceiver : public engine::Component {
  public:
    static constexpr const char* CLASSNAME = "iOSDataReceiver";

    // Written into the device record in place of what the iOS side does not send.
    static constexpr const char* MANUFACTURER = "Manufacturer";
    static constexpr const char* DEVICE_ID_TYPE = "Device-ID Type";
    static constexpr const char* DEVICE_ID1 = "Device-ID1";
    static constexpr const char* DEVICE_ID_TYPE1 = "Device-ID Type1";
    static constexpr const char* LATITUDE = "latitude";
    static constexpr const char* LONGITUDE = "longitude";
    static constexpr const char* CITY = "city";
    static constexpr const char* ANDROIDID = "AndroidID";

    // Whether the device reaches the network through a local area network (the engine's
    // reachability); it decides the connection type when the iOS side sends none.
    explicit IOSDataReceiver(std::function<bool()> reachableViaLocalAreaNetwork);

    static IOSDataReceiver* instance() { return instance_.get(); }

    // One named message; an unknown name does nothing.
    void receive(std::string_view message, const std::string& text);

    void OnAdvIdReceive(const std::string& advertisingId);
    void OnNetworkNameReceive(const std::string& operatorName);
    void OnDeviceIDReceive(const std::string& deviceId);
    void OnDeviceModelReceive(const std::string& model);
    void OnDeviceSystemVersionReceive(const std::string& osVersion);
    void OnDeviceSystemNameReceive(const std::string& /*osName*/) {}
    void OnSessionIDReceive(const std::string& sessionId);
    void OnConnectionTypeReceive(const std::string& connectionType);
    void onBundleVersionCodeReceive(const std::string& versionCode);
    void OnGameReopened(const std::string& how);
    void onPopUpCallBack(const std::string& buttonIndex);

    std::string Sessionid;

  protected:
    void awake() override;
    void onDestroy() override;

  private:
    static inline engine::Ref<IOSDataReceiver> instance_;
    std::function<bool()> reachableViaLocalAreaNetwork_;
};

}  // namespace platform
