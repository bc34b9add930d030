#pragma once

#include <string>

namespace platform {

// What the desktop tells of the device, as a phone's engine would: the machine's model text (its
// processor kind, all a Linux desktop reliably says) and the operating system with its release.
// There is no advertising identifier on the desktop.
class DesktopDeviceFacts {
  public:
    static constexpr const char* kNoAdvertisingId = "no advertising identifier on the desktop";

    static std::string model();
    static std::string operatingSystem();
};

}  // namespace platform
