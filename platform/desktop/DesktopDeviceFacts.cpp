/*
 * Each text comes from a fresh uname call, and is empty when that fails.
 */
#include "platform/desktop/DesktopDeviceFacts.h"

#include <sys/utsname.h>

namespace platform {

std::string DesktopDeviceFacts::model() {
    utsname system{};
    return ::uname(&system) == 0 ? std::string(system.machine) : std::string();
}

std::string DesktopDeviceFacts::operatingSystem() {
    utsname system{};
    // The std::string conversion lets + join the char arrays, giving for example "Linux 6.1.0".
    return ::uname(&system) == 0 ? std::string(system.sysname) + " " + system.release : std::string();
}

}  // namespace platform
