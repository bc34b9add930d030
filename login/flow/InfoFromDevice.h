#pragma once

#include <string>

namespace engine {
enum class RunningPlatform;
}

namespace login {

// Fills the device record from what the engine knows of the device.
class InfoFromDevice {
  public:
    // Desktop ids are cut to this many characters.
    static constexpr std::size_t kDesktopIdLength = 20;

    static void setDeviceDetails();
    // The same, on a given platform with the engine's texts (the testable core).
    static void setDeviceDetails(engine::RunningPlatform platform, const std::string& model,
                                 const std::string& osText, const std::string& uniqueId);
    // The advertising-id request's completion: an error keeps the id there is.
    static void adIdReceived(const std::string& adId, bool trackingEnabled, const std::string& errorMsg);
};

}  // namespace login
