/*
 * Brings calls from the platform's side to the main thread and acts on them there. Tagged data
 * passes from platformToEngine through handOff_ to handle, which updates the device and game
 * records, calls hooks or sends tracking events according to the tag. Data of the wrong kind is
 * logged or skipped, leaving the stored values as they were.
 */
#include "platform/native/NativeCallbacks.h"

#include <exception>

#include "engine/LogOutput.h"
#include "platform/PlatformHooks.h"
#include "platform/android/AndroidNativeCall.h"
#include "platform/native/NativeCall.h"
#include "platform/tracking/PushTracking.h"
#include "platform/tracking/TrackingUtility.h"
#include "shell/controller/ControllerServices.h"
#include "shell/state/DeviceData.h"
#include "shell/state/GameData.h"
#include "shell/util/CommonUtility.h"
#include "shell/util/LocalStorageUtility.h"

namespace platform {

namespace {
void showLog(const std::string& text) {
    shell::CommonUtility::setDebugLog(std::string(NativeCallbacks::CLASSNAME) + " : " + text);
}
}  // namespace

void NativeCallbacks::platformToEngine(std::string tag, NativeValue data) {
    // The work owns the tag and data, since it may run after the caller has returned.
    handOff_.run([this, tag = std::move(tag), data = std::move(data)] { handle(tag, data); });
}

void NativeCallbacks::guestLoginComplete(std::string email, std::string locale) {
    handOff_.run([email = std::move(email), locale = std::move(locale)] {
        // The callback is looked up when the work runs, so one set while it was queued is still
        // used; with none set, the result is dropped.
        if (auto& callback = PlatformHooks::instance().guestLoginCallback)
            callback(email, locale);
    });
}

void NativeCallbacks::trackPermission(const char* st3, const char* name, const char* value) {
    TrackingUtility::track({"Permissions", "Native", st3, name, value});
}

void NativeCallbacks::handle(const std::string& tag, const NativeValue& data) {
    // Keeps a standard exception from one message from reaching whoever runs the work, such as the
    // frame's queue.
    try {
        if (tag == MULTIPLEPERMISSONSASKED) {
            // The defaults go in first so that they cannot overwrite what getDeviceDetails
            // delivers. The flag comes last: if either step throws, it is not set.
            if (auto& defaults = shell::ControllerServices::instance().setDeviceDetails)
                defaults();
            NativeCall::Instance().getDeviceDetails();
            AndroidNativeCall::isMultiPermissionAsked = true;
        } else if (tag == STOREAGEYES) {
            trackPermission("Storage", "PermissionGranted", "6");
        } else if (tag == STOREAGENO) {
            trackPermission("Storage", "PermissionRejected", "6");
        } else if (tag == DEVICEIDYES) {
            const std::string* text = textOf(data);
            if (!text) {
                showLog("DEVICEIDYES without a device id");
                return;
            }
            shell::DeviceData& device = shell::DeviceData::instance();
            const std::size_t comma = text->find(',');
            device.deviceID = text->substr(0, comma);
            engine::LogOutput::addSecret(device.deviceID);
            // For "abc,type,x" the commas are at 3 and 8, so the id is "abc" and the type is the 4
            // characters "type". Without a second comma the count is huge and substr stops at the
            // end of the text; without a first one the earlier type stays.
            if (comma != std::string::npos)
                device.deviceIDType = text->substr(comma + 1, text->find(',', comma + 1) - comma - 1);
            trackPermission("DeviceInfo", "PermissionGranted", "");
        } else if (tag == DEVICEIDNO) {
            // Only the exact NEVER_ASK_AGAIN text stores the flag; the rejection is tracked either
            // way.
            if (const std::string* text = textOf(data); text && *text == NEVER_ASK_AGAIN)
                shell::LocalStorageUtility::storeLocally(READ_PHONE_STATE_NEVER_ASK, true);
            trackPermission("DeviceInfo", "PermissionRejected", "");
        } else if (tag == LAUNCH_URL) {
            if (const std::string* text = textOf(data))
                shell::GameData::instance().setUrlQueries(*text);
            else
                showLog("LAUNCH_URL without a text; ignored");
        } else if (tag == IS_TESTING_DEVICE) {
            if (auto flag = boolOf(data))
                shell::GameData::instance().isTestingDevice = *flag;
            else
                showLog("IS_TESTING_DEVICE without a boolean; ignored");
        } else if (tag == ZAPR_CUSTOM_POPUP) {
            if (auto& popup = PlatformHooks::instance().showZaprCustomPopup)
                popup();
        } else if (tag == PUSH_TRACKING) {
            const std::string* text = textOf(data);
            // A missing text and one that parse rejects both end as an empty event and share the
            // log line below.
            if (auto event = text ? PushTracking::parse(*text) : std::nullopt)
                TrackingUtility::track(*event);
            else
                showLog("pushTracking without a JSON object; nothing tracked");
        }
        // YYY, IMEI_PERMISSION and every other tag: nothing.
    } catch (const std::exception& e) {
        showLog("platformToEngine " + tag + " : " + e.what());
    }
}

}  // namespace platform
