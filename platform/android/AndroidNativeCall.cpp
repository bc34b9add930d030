/*
 * Carries the app's native requests to Java classes and brings results back as C++ values or into
 * the shared DeviceData and GameData records. Simple requests go through utility to one static
 * Java class; guest login and the engine callback system first fetch a Java instance and give it a
 * proxy. Later Java calls on those proxies are checked, unpacked and passed to NativeCallbacks.
 * initEngineCallBackSystem has to run before platformToEngine messages can arrive, while
 * callToPlatform works without it.
 */
#include "platform/android/AndroidNativeCall.h"

#include <array>
#include <memory>
#include <utility>

#include "platform/android/JavaProxy.h"
#include "platform/native/NativeCallbacks.h"
#include "platform/tracking/TrackingUtility.h"
#include "shell/state/DeviceData.h"
#include "shell/state/GameData.h"
#include "shell/util/CommonUtility.h"

namespace platform {

namespace {

void showLog(const std::string& text) {
    shell::CommonUtility::setDebugLog(std::string(AndroidNativeCall::CLASSNAME) + " : " + text);
}

// The device-data keys in the order they are read, with the record field each one fills.
using DeviceField = std::string shell::DeviceData::*;
// The position in this table ties the three passes of getDeviceDetails together. A new entry needs
// the array size raised, and a matching constant on the Java side, or the first pass throws.
constexpr std::array<std::pair<const char*, DeviceField>, 12> kDeviceKeys = {{
    {"DEVICE_ID", &shell::DeviceData::deviceID},
    {"DEVICE_ID1", &shell::DeviceData::deviceID1},
    {"DEVICE_ID_TYPE", &shell::DeviceData::deviceIDType},
    {"DEVICE_ID_TYPE1", &shell::DeviceData::deviceIDType1},
    {"NETWORK_OPERATOR", &shell::DeviceData::networkOperator},
    {"LATITUDE", &shell::DeviceData::latitude},
    {"LONGITUDE", &shell::DeviceData::longitude},
    {"CITY", &shell::DeviceData::cityName},
    {"ANDROIDID", &shell::DeviceData::androidID},
    {"MODEL", &shell::DeviceData::model},
    {"VERSION", &shell::DeviceData::osVersion},
    {"MANUFACTURER", &shell::DeviceData::manufacturer},
}};

std::string describe(const shell::DeviceData& d) {
    return "deviceID=" + d.deviceID + ", deviceIDType=" + d.deviceIDType + ", deviceID1=" + d.deviceID1 +
           ", deviceIDType1=" + d.deviceIDType1 + ", networkOperator=" + d.networkOperator +
           ", latitude=" + d.latitude + ", longitude=" + d.longitude + ", cityName=" + d.cityName +
           ", androidID=" + d.androidID + ", model=" + d.model + ", manufacturer=" + d.manufacturer +
           ", osVersion=" + d.osVersion;
}

}  // namespace

// Hands back the Java result unconverted, so a caller that needs it reads it through
// JavaBridge::text, boolean or integer, which also check its type.
NativeValue AndroidNativeCall::utility(const char* method, std::vector<NativeValue> args) {
    return java_.callStatic(NATIVE_UTILITY, method, std::move(args));
}

void AndroidNativeCall::nanigans_init() {
    java_.currentActivity();
}

// Works in passes: read the Java constants that hold the map keys, fetch the map, read the values,
// then fill the record. For "MODEL", entry 9, names[9] is the text of that constant, values[9] is
// what the map holds under it, and that ends up in device.model.
void AndroidNativeCall::getDeviceDetails() {
    std::array<std::string, kDeviceKeys.size()> names;
    for (std::size_t i = 0; i < kDeviceKeys.size(); ++i)
        names[i] = JavaBridge::text(java_.getStatic(DEVICE_INFO_CONSTANTS, kDeviceKeys[i].first));
    const auto map = JavaBridge::object(java_.callStatic(GET_DEVICE_DETAILS, "getDeviceData"));
    if (!map)
        throw JavaError("getDeviceData gave no device data");
    // Values are collected aside first, so a JavaError halfway leaves DeviceData as it was and not
    // half updated. A Java null for a key becomes an empty string.
    std::array<std::string, kDeviceKeys.size()> values;
    for (std::size_t i = 0; i < kDeviceKeys.size(); ++i)
        values[i] = JavaBridge::text(java_.call(*map, "get", MAP_GET_SIGNATURE, {names[i]}));
    shell::DeviceData& device = shell::DeviceData::instance();
    for (std::size_t i = 0; i < kDeviceKeys.size(); ++i)
        device.*kDeviceKeys[i].second = values[i];
    showLog("getDeviceDetails : deviceID = " + device.deviceID);
    showLog("getDeviceDetails : " + describe(device));
}

void AndroidNativeCall::setConnectionType() {
    // A Java null is stored as an empty string, overwriting the previous connection type.
    shell::DeviceData::instance().connectionType =
        JavaBridge::text(java_.callStatic(GET_DEVICE_DETAILS, "getConnectionType"));
}

void AndroidNativeCall::loginAsGuest() {
    const auto guestLogin = JavaBridge::object(java_.callStatic(GUEST_LOGIN, "getInstance"));
    // A missing instance is an error here, while a missing callback system is quietly accepted by
    // the methods that use it.
    if (!guestLogin)
        throw JavaError("GuestLogin.getInstance gave nothing");
    // The handler captures the callbacks object and not this bridge, so what must outlive the
    // proxy on the Java side is NativeCallbacks.
    auto proxy = std::make_shared<JavaProxy>(
        GUEST_LOGIN_CALLBACK,
        [&callbacks = callbacks_](std::string_view method, const std::vector<NativeValue>& args) {
            if (method != "guestLoginComplete" || args.size() < 2)
                return;
            // A null or non-text argument is passed on as an empty string, so the login still
            // completes without an email or locale. Fewer than two arguments are ignored
            // altogether.
            const std::string* email = textOf(args[0]);
            const std::string* locale = textOf(args[1]);
            callbacks.guestLoginComplete(email ? *email : std::string(), locale ? *locale : std::string());
        });
    java_.call(*guestLogin, "loginAsGuest", "", {std::move(proxy)});
}

void AndroidNativeCall::openSettings() {
    showLog("openSettings : Android");
    utility("openSettings");
}

void AndroidNativeCall::showToast(const std::string& message) {
    utility("showToast", {message});
}

void AndroidNativeCall::askSingleAndroidPermission(const std::string& eventType) {
    utility("requestSinglePermission", {eventType});
}

void AndroidNativeCall::askMultipleAndroidPermission() {
    utility("requestMultiplePermissions");
}

void AndroidNativeCall::trackMultiPermision() {
    // The flag makes this safe to call repeatedly: one report from the Java side gives one
    // tracking event.
    if (!isMultiPermissionAsked)
        return;
    TrackingUtility::track({"Permissions", "Native", "All", "PermissionRequested", ""});
    isMultiPermissionAsked = false;
}

std::int64_t AndroidNativeCall::getLaunchTime() {
    // A Java null throws JavaError here, whereas the text getters below turn it into an empty
    // string.
    return JavaBridge::integer(utility("getLaunchTime"));
}

void AndroidNativeCall::generateSessionID() {
    utility("generateSessionID");
}

std::string AndroidNativeCall::getSessionID() {
    return JavaBridge::text(utility("getSessionID"));
}

std::string AndroidNativeCall::getGCMID() {
    return JavaBridge::text(utility("getGCMID"));
}

bool AndroidNativeCall::isNotifLaunch() {
    return JavaBridge::boolean(utility("isNotifLaunch"));
}

std::string AndroidNativeCall::notifRef() {
    return JavaBridge::text(utility("notifRef"));
}

std::string AndroidNativeCall::notiCode() {
    return JavaBridge::text(utility("notiCode"));
}

void AndroidNativeCall::removeGCMID() {
    utility("removeGCMID");
}

bool AndroidNativeCall::checkPermission(const std::string& permission) {
    return JavaBridge::boolean(utility("isPermissionAllowed", {permission}));
}

std::optional<JavaObject> AndroidNativeCall::callbackSystem() {
    // Only an instance that was found is kept. After a null the field stays empty, so the next
    // call asks the Java side again.
    if (!engineCallBackInstance_)
        engineCallBackInstance_ = JavaBridge::object(java_.callStatic(ENGINE_CALLBACK_SYSTEM, "getInstance"));
    return engineCallBackInstance_;
}

void AndroidNativeCall::initEngineCallBackSystem() {
    const auto system = callbackSystem();
    if (!system)
        return;
    auto proxy = std::make_shared<JavaProxy>(
        ENGINE_CALLBACK,
        [&callbacks = callbacks_](std::string_view method, const std::vector<NativeValue>& args) {
            if (method != "platformToEngine" || args.empty())
                return;
            const std::string* tag = textOf(args[0]);
            // The tag must be text or the message is dropped. The data may be of any kind, and a
            // call with the tag alone passes on an empty value.
            if (tag)
                callbacks.platformToEngine(*tag, args.size() > 1 ? args[1] : NativeValue{});
        });
    java_.call(*system, "setEngineCallback", "", {std::move(proxy)});
}

void AndroidNativeCall::callToPlatform(const std::string& TAG, const NativeValue& data) {
    // Without a callback system the message is dropped and the caller is not told.
    if (const auto system = callbackSystem())
        java_.call(*system, "callToPlatform", "", {TAG, data});
}

void AndroidNativeCall::ScheduleLocalNotification(const std::string& title, const std::string& Content,
                                                  const std::string& ScheduleTimMilliSeconds,
                                                  const std::string& NotiID,
                                                  const std::string& NotifTrackingStr) {
    // All five values travel as text, the time included, and are not checked here. Their order is
    // the argument order of the Java method.
    java_.callStatic(LOCAL_NOTIFICATION, "ScheduleLocalNotification",
                     {title, Content, ScheduleTimMilliSeconds, NotiID, NotifTrackingStr});
}

void AndroidNativeCall::CancelLocalNotifis(const std::string& ID) {
    java_.callStatic(LOCAL_NOTIFICATION, "CancelLocalNotifis", {ID});
}

// Goes from the activity to its package manager, then to the package info and its versionCode
// field. GameData is written last, so a failure on the way leaves the old code in place.
void AndroidNativeCall::SetBundleVersionCode() {
    const JavaObject activity = java_.currentActivity();
    const auto manager = JavaBridge::object(
        java_.call(activity, "getPackageManager", "()Landroid/content/pm/PackageManager;"));
    const std::string name = JavaBridge::text(java_.call(activity, "getPackageName", "()Ljava/lang/String;"));
    if (!manager)
        throw JavaError("the activity has no package manager");
    const auto info = JavaBridge::object(java_.call(*manager, "getPackageInfo",
                                                    "(Ljava/lang/String;I)Landroid/content/pm/PackageInfo;",
                                                    {name, std::int64_t{0}}));
    if (!info)
        throw JavaError("no package info for " + name);
    // Android declares versionCode as a Java int, so narrowing to 32 bits loses nothing.
    shell::GameData::instance().bundleVersionCode =
        static_cast<std::int32_t>(JavaBridge::integer(java_.getField(*info, "versionCode")));
}

}  // namespace platform
