/*
 * Holds the fixed numbers and texts that describe a device. InfoFromDevice writes an ENGINE_ID
 * number into the device record as decimal text, and the user id request parses it back, putting
 * ADVERTISEMENT_ID_TYPE or SESSION_ID_TYPE in its place when there is no device id.
 */
#pragma once

#include <cstdint>

namespace login {

// Device-id types, the keys of the native device map, and the platform and connection texts.
class DeviceConstants {
  public:
    static constexpr int32_t IMEI = 1;
    static constexpr int32_t MEID = 2;
    static constexpr int32_t WIFI_MAC_ADDRESS = 5;
    static constexpr int32_t BLUETOOTH_MAC_ADDRESS = 6;
    static constexpr int32_t ANDROID_ID = 7;
    static constexpr int32_t SESSION_ID = 8;
    // Sent with an id made from the advertising id; SESSION_ID_TYPE goes with one made from the
    // session id. The type must change together with the id, or the request would describe the
    // wrong kind.
    static constexpr int32_t ADVERTISEMENT_ID_TYPE = 11;
    static constexpr int32_t SESSION_ID_TYPE = 12;

    // The engine's own id types, by platform.
    static constexpr int32_t ENGINE_ID_ANDROID = 1;
    static constexpr int32_t ENGINE_ID_IOS = 9;
    static constexpr int32_t ENGINE_ID_OTHER = 10;

    static constexpr const char* MODEL = "Model";
    static constexpr const char* VERSION = "Version";
    static constexpr const char* MANUFACTURER = "Manufacturer";
    static constexpr const char* ANDROID_ID_VALUE = "Android-ID";
    static constexpr const char* DEVICE_ID = "Device-ID";
    static constexpr const char* DEVICE_ID_TYPE = "Device-ID Type";
    static constexpr const char* DEVICE_ID1 = "Device-ID1";
    static constexpr const char* DEVICE_ID_TYPE1 = "Device-ID Type1";
    static constexpr const char* NETWORK_OPERATOR = "Network-Operator";
    static constexpr const char* PLATFORM = "Platform";
    static constexpr const char* ADVERTISEMENT_ID = "AdvertisementID";
    static constexpr const char* EMAIL_ID_M = "emailIdM";
    static constexpr const char* LATITUDE = "Latitude";
    static constexpr const char* LONGITUDE = "Longitude";

    // Written to the device record on Android; the texts for the other platforms stand in
    // InfoFromDevice itself.
    static constexpr const char* ANDROID = "Android";
    static constexpr const char* WIFI = "WiFi";
    static constexpr const char* MOBILE_2G = "2G";
    static constexpr const char* MOBILE_3G = "3G";
    static constexpr const char* MOBILE_4G = "4G";
    static constexpr const char* NO_CONNECTION = "No-Connection";
};

}  // namespace login
