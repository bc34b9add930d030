/*
 * Keeps the device facts as plain text in one shared record, from which GameData fills the
 * main-lobby request.
 */
#pragma once

#include <string>

namespace shell {

// The device's identity and surroundings, refilled at every start.
class DeviceData {
  public:
    static DeviceData& instance();

    std::string model;
    std::string osVersion;
    std::string manufacturer;
    std::string androidID;
    std::string deviceID;
    std::string deviceIDType = "0";
    std::string deviceID1;
    std::string deviceIDType1 = "0";
    std::string networkOperator;
    std::string platform;
    std::string pushToken;
    std::string connectionType;
    // Kept as text and parsed to a double for the request; the default gives 0.
    std::string longitude = "0.0";
    std::string latitude = "0.0";
    std::string cityName;
    std::string adID;
};

}  // namespace shell
