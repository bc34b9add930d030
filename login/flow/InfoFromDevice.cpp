/*
 * Copies the engine's device facts into the shared DeviceData record, which the login requests
 * read later. The parameterless setDeviceDetails gathers the facts from the service hooks and
 * passes them to the overload that does the writing, then asks for the advertising id, which
 * adIdReceived adds when it comes.
 */
#include "login/flow/InfoFromDevice.h"

#include "engine/LogOutput.h"
#include "engine/Platform.h"
#include "login/LoginServices.h"
#include "login/flow/DeviceConstants.h"
#include "shell/controller/ControllerServices.h"
#include "shell/state/DeviceData.h"

namespace login {

namespace {
std::string call(const std::function<std::string()>& hook) {
    return hook ? hook() : std::string();
}
}  // namespace

void InfoFromDevice::setDeviceDetails() {
    const engine::Platform* platform = shell::ControllerServices::instance().platform;
    const LoginServices& services = LoginServices::instance();
    setDeviceDetails(platform ? platform->platform() : engine::RunningPlatform::Other,
                     call(services.deviceModel), call(services.operatingSystem),
                     call(services.deviceUniqueIdentifier));
    // Asked for after the record is filled; the login does not wait for the answer, so adID may
    // still be empty when the user id request is built.
    if (services.requestAdvertisingIdentifier)
        services.requestAdvertisingIdentifier(&InfoFromDevice::adIdReceived);
}

void InfoFromDevice::setDeviceDetails(engine::RunningPlatform platform, const std::string& model,
                                      const std::string& osText, const std::string& uniqueId) {
    shell::DeviceData& device = shell::DeviceData::instance();
    device.model = model;
    device.osVersion = osText;
    // The model text also fills the manufacturer, as no separate hook supplies one.
    device.manufacturer = model;
    device.deviceID = uniqueId;
    engine::LogOutput::addSecret(uniqueId);
    int idType = DeviceConstants::ENGINE_ID_OTHER;
    switch (platform) {
        case engine::RunningPlatform::Android:
            idType = DeviceConstants::ENGINE_ID_ANDROID;
            device.platform = DeviceConstants::ANDROID;
            break;
        case engine::RunningPlatform::IOS:
            idType = DeviceConstants::ENGINE_ID_IOS;
            device.platform = "iOS";
            break;
        case engine::RunningPlatform::Other:
            device.platform = "Desktop";
            // The size check matters because resize would pad a shorter id with null characters:
            // 32 characters become the first 20, while 12 stay as they are.
            if (device.deviceID.size() > kDesktopIdLength)
                device.deviceID.resize(kDesktopIdLength);
            break;
    }
    device.deviceIDType = std::to_string(idType);
}

void InfoFromDevice::adIdReceived(const std::string& adId, bool /*trackingEnabled*/,
                                  const std::string& errorMsg) {
    if (errorMsg.empty())
        shell::DeviceData::instance().adID = adId;
}

}  // namespace login
