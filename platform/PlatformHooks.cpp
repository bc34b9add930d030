#include "platform/PlatformHooks.h"

namespace platform {

PlatformHooks& PlatformHooks::instance() {
    static PlatformHooks hooks;
    return hooks;
}

}  // namespace platform
