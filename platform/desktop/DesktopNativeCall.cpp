/*
 * Answers the client's platform calls with values made locally, log lines and callbacks. The
 * session id exists from construction, while the device id is loaded or made on the first
 * deviceId() call and then cached. getDeviceDetails() copies the device facts into the shared
 * DeviceData record. initEngineCallBackSystem() pushes the start-up settings through
 * NativeCallbacks, and the remaining operations end in log(), which showToast() follows with an
 * optional window toast.
 */
#include "platform/desktop/DesktopNativeCall.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <system_error>

#include "engine/LogOutput.h"
#include "platform/desktop/DesktopDeviceFacts.h"
#include "platform/native/NativeCallbacks.h"
#include "shell/state/DeviceData.h"
#include "shell/util/CommonUtility.h"

namespace platform {

namespace {

// Accepts exactly the form randomId() produces, so an empty, cut or upper-case text read from the
// file counts as no id.
bool isId(std::string_view text) {
    if (text.size() != 32)
        return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

// Writes the file beside its final name and renames it, so a crash never leaves half an id.
bool writeOwnerOnly(const std::filesystem::path& file, const std::string& text) {
    const std::filesystem::path temp = file.string() + ".tmp";
    // O_TRUNC discards what an interrupted earlier run may have left under the temporary name.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    const bool closed = ::close(fd) == 0;
    std::error_code ec;
    // The rename waits for a complete write and a successful close, so a failure up to here leaves
    // the previous file as it was.
    if (written && closed)
        std::filesystem::rename(temp, file, ec);
    if (!written || !closed || ec) {
        // remove() overwrites ec, so the failure is returned outright rather than read from ec
        // afterwards.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

std::string describe(const NativeValue& data) {
    if (const std::string* text = textOf(data))
        return *text;
    if (const auto* list = std::get_if<std::vector<std::string>>(&data)) {
        std::string out;
        for (const auto& item : *list)
            out += (out.empty() ? "" : " | ") + item;
        return out;
    }
    return "(no text)";
}

}  // namespace

DesktopNativeCall::DesktopNativeCall(Settings settings, NativeCallbacks* callbacks)
    : settings_(std::move(settings)), callbacks_(callbacks), sessionId_(randomId()) {}

void DesktopNativeCall::log(const std::string& text) const {
    const std::string line = std::string(CLASSNAME) + " : " + text;
    if (settings_.log)
        settings_.log(line);
    else
        engine::LogOutput::write(line);
}

std::string DesktopNativeCall::randomId() {
    std::random_device source;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {
        // Each word gives eight digits, highest four bits first, and leading zeros stay: 0x1f
        // becomes "0000001f". Four words make the 32 digits isId() requires.
        const std::uint32_t word = source();
        for (int shift = 28; shift >= 0; shift -= 4)
            id += kHex[(word >> shift) & 0xF];
    }
    return id;
}

std::string DesktopNativeCall::deviceId() {
    // The cached id wins over the file, so the id stays the same for the life of this object even
    // when saving it failed.
    if (!deviceId_.empty())
        return deviceId_;
    const std::filesystem::path& folder = settings_.privateDataFolder;
    if (!folder.empty()) {
        const std::filesystem::path file = folder / DEVICE_ID_FILE;
        std::string kept;
        if (std::ifstream in(file); in)
            std::getline(in, kept);
        // getline() has already removed the newline that is written after the id, so a saved id
        // passes the length check.
        if (isId(kept))
            return deviceId_ = kept;
        deviceId_ = randomId();
        std::error_code ec;
        // An error here is not checked, because opening the file in a missing folder then fails
        // and is logged below.
        std::filesystem::create_directories(folder, ec);
        if (!writeOwnerOnly(file, deviceId_ + "\n"))
            log("cannot keep the device id in " + file.string() + "; it holds for this run only");
        return deviceId_;
    }
    return deviceId_ = randomId();
}

void DesktopNativeCall::getDeviceDetails() {
    shell::DeviceData& device = shell::DeviceData::instance();
    // The engine's device id is 20 characters long; the stored id keeps all 32, so an install
    // keeps the identity (and the guest account) it had.
    engine::LogOutput::addSecret(deviceId());
    device.deviceID = deviceId().substr(0, DEVICE_ID_LENGTH);
    engine::LogOutput::addSecret(device.deviceID);
    // Without a model name, the record keeps both its earlier model and its earlier OS version.
    if (std::string model = DesktopDeviceFacts::model(); !model.empty()) {
        device.model = std::move(model);
        device.osVersion = DesktopDeviceFacts::operatingSystem();
    }
    shell::CommonUtility::setDebugLog(std::string(CLASSNAME) +
                                      " : getDeviceDetails : deviceID = " + device.deviceID);
}

void DesktopNativeCall::showToast(const std::string& message) {
    log("toast : " + message);
    if (settings_.toast)
        settings_.toast(message);
}

void DesktopNativeCall::callToPlatform(const std::string& TAG, const NativeValue& data) {
    log("callToPlatform : " + TAG + " : " + describe(data));
}

void DesktopNativeCall::initEngineCallBackSystem() {
    if (!callbacks_)
        return;
    // On the calling (main) thread, so both are handled before the server is chosen.
    callbacks_->platformToEngine(NativeCallbacks::IS_TESTING_DEVICE, settings_.testingDevice);
    // A launch URL with no query sends no LAUNCH_URL callback at all, while the testing flag is
    // sent even when false.
    if (const std::string query = launchQuery(settings_.launchUrl); !query.empty())
        callbacks_->platformToEngine(NativeCallbacks::LAUNCH_URL, query);
}

void DesktopNativeCall::ScheduleLocalNotification(const std::string& title, const std::string& Content,
                                                  const std::string& ScheduleTimMilliSeconds,
                                                  const std::string& NotiID,
                                                  const std::string& NotifTrackingStr) {
    // The delay is logged as the text received; it is neither parsed nor used to start a timer.
    log("local notification " + NotiID + " in " + ScheduleTimMilliSeconds + " ms : " + title + " : " +
        Content + " (" + NotifTrackingStr + ")");
}

void DesktopNativeCall::CancelLocalNotifis(const std::string& ID) {
    log("local notification " + ID + " cancelled");
}

std::string DesktopNativeCall::launchQuery(std::string_view url) {
    url = url.substr(0, url.find('#'));
    if (const std::size_t q = url.find('?'); q != std::string_view::npos)
        return std::string(url.substr(q + 1));
    if (url.find("://") != std::string_view::npos)
        return {};
    return std::string(url);
}

}  // namespace platform
