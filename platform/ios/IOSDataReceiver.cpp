/*
 * Takes named text messages, finds the handler for each in a table and stores the text in the
 * device or game record. Numbers are parsed strictly before they are used, and two messages also
 * feed tracking: the advertising id as an event, the session id as the session. The live component
 * is reachable through instance_, which awake sets and onDestroy clears.
 */
#include "platform/ios/IOSDataReceiver.h"

#include <charconv>
#include <cstdint>

#include "engine/LogOutput.h"
#include "engine/Node.h"
#include "platform/tracking/TrackingUtility.h"
#include "shell/state/DeviceData.h"
#include "shell/state/GameData.h"
#include "shell/util/CommonUtility.h"
#include "transport/MessageHandler.h"

namespace platform {

namespace {

void showLog(const std::string& text) {
    shell::CommonUtility::setDebugLog(std::string(IOSDataReceiver::CLASSNAME) + " : " + text);
}

// The whole text as a decimal number of type T, or none.
template <class T>
std::optional<T> parseDecimal(std::string_view text) {
    // from_chars skips no spaces and accepts no plus sign. "12a" stops before the end and gives
    // none; "40000" as a 16-bit number is out of range and gives none too.
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

}  // namespace

IOSDataReceiver::IOSDataReceiver(std::function<bool()> reachableViaLocalAreaNetwork)
    : reachableViaLocalAreaNetwork_(std::move(reachableViaLocalAreaNetwork)) {}

void IOSDataReceiver::awake() {
    instance_ = this;
    node().keepAcrossScenes();
}

void IOSDataReceiver::onDestroy() {
    // A newer receiver may have taken the place in its own awake; destroying the older one must
    // not clear it.
    if (instance_ == this)
        instance_.reset();
}

void IOSDataReceiver::receive(std::string_view message, const std::string& text) {
    using Handler = void (IOSDataReceiver::*)(const std::string&);
    // Names are compared exactly, including case: two entries start with a small "on". A new
    // message needs a row here as well as its method.
    static constexpr std::pair<std::string_view, Handler> kMessages[] = {
        {"OnAdvIdReceive", &IOSDataReceiver::OnAdvIdReceive},
        {"OnNetworkNameReceive", &IOSDataReceiver::OnNetworkNameReceive},
        {"OnDeviceIDReceive", &IOSDataReceiver::OnDeviceIDReceive},
        {"OnDeviceModelReceive", &IOSDataReceiver::OnDeviceModelReceive},
        {"OnDeviceSystemVersionReceive", &IOSDataReceiver::OnDeviceSystemVersionReceive},
        {"OnDeviceSystemNameReceive", &IOSDataReceiver::OnDeviceSystemNameReceive},
        {"OnSessionIDReceive", &IOSDataReceiver::OnSessionIDReceive},
        {"OnConnectionTypeReceive", &IOSDataReceiver::OnConnectionTypeReceive},
        {"onBundleVersionCodeReceive", &IOSDataReceiver::onBundleVersionCodeReceive},
        {"OnGameReopened", &IOSDataReceiver::OnGameReopened},
        {"onPopUpCallBack", &IOSDataReceiver::onPopUpCallBack},
    };
    for (const auto& [name, handler] : kMessages)
        if (name == message) {
            (this->*handler)(text);
            return;
        }
}

void IOSDataReceiver::OnAdvIdReceive(const std::string& advertisingId) {
    shell::DeviceData::instance().adID = advertisingId;
    TrackingUtility::track({advertisingId, "", "2", "AdvertiserId", ""});
}

void IOSDataReceiver::OnNetworkNameReceive(const std::string& operatorName) {
    shell::DeviceData::instance().networkOperator = operatorName;
}

void IOSDataReceiver::OnDeviceIDReceive(const std::string& deviceId) {
    shell::DeviceData& device = shell::DeviceData::instance();
    device.deviceID = deviceId;
    // Registers the id with the log output as soon as it is known; the fixed texts that follow are
    // written again with every device id.
    engine::LogOutput::addSecret(deviceId);
    device.deviceIDType = DEVICE_ID_TYPE;
    device.deviceID1 = DEVICE_ID1;
    device.deviceIDType1 = DEVICE_ID_TYPE1;
    device.latitude = LATITUDE;
    device.longitude = LONGITUDE;
    device.cityName = CITY;
    device.androidID = ANDROIDID;
    device.manufacturer = MANUFACTURER;
}

void IOSDataReceiver::OnDeviceModelReceive(const std::string& model) {
    shell::DeviceData::instance().model = model;
}

void IOSDataReceiver::OnDeviceSystemVersionReceive(const std::string& osVersion) {
    shell::DeviceData::instance().osVersion = osVersion;
}

void IOSDataReceiver::OnSessionIDReceive(const std::string& sessionId) {
    Sessionid = sessionId;
    // Must come before showLog below, which puts the id into a log line.
    engine::LogOutput::addSecret(sessionId);
    shell::GameData::instance().sessionId = sessionId;
    TrackingUtility::setSessionID(sessionId);
    showLog("OnSessionIDReceive : " + sessionId);
}

void IOSDataReceiver::OnConnectionTypeReceive(const std::string& connectionType) {
    // Empty, a single space and "null" all count as no answer. Then the reachability function
    // decides: true gives "WIFI", while false or no function at all gives "NoNetwork". Any other
    // text is stored unchanged.
    if (connectionType.empty() || connectionType == " " || connectionType == "null")
        shell::DeviceData::instance().connectionType =
            reachableViaLocalAreaNetwork_ && reachableViaLocalAreaNetwork_() ? "WIFI" : "NoNetwork";
    else
        shell::DeviceData::instance().connectionType = connectionType;
}

void IOSDataReceiver::onBundleVersionCodeReceive(const std::string& versionCode) {
    // A malformed code leaves the earlier bundleVersionCode in place.
    if (auto code = parseDecimal<std::int32_t>(versionCode))
        shell::GameData::instance().bundleVersionCode = *code;
    else
        showLog("onBundleVersionCodeReceive : not a version code : " + versionCode);
}

void IOSDataReceiver::OnGameReopened(const std::string& how) {
    // Other reopen reasons are ignored, and without a live MessageHandler the return from the lock
    // screen is dropped too.
    if (how != "LOCK")
        return;
    if (CommonLibrary::MessageHandler* dispatcher = CommonLibrary::MessageHandler::Instance())
        dispatcher->onGameReopenFromLock();
}

void IOSDataReceiver::onPopUpCallBack(const std::string& buttonIndex) {
    // The index is only checked: a valid one has no further effect, a malformed one is logged.
    if (!parseDecimal<std::int16_t>(buttonIndex))
        showLog("onPopUpCallBack : not a button index : " + buttonIndex);
}

}  // namespace platform
