/*
 * Gives out the one shared set of hooks and reports which required ones are unset.
 */
#include "platform/PlatformHooks.h"

#include "shell/HookBags.h"

namespace platform {

PlatformHooks& PlatformHooks::instance() {
    return shell::hookBag<PlatformHooks>("PlatformHooks");
}

std::vector<std::string> PlatformHooks::emptyRequired() const {
    // The lobby hooks are not listed, so they may stay empty without being reported.
    return shell::emptyHooks({{"guestLoginCallback", bool(guestLoginCallback)},
                              {"currentSceneIndex", bool(currentSceneIndex)},
                              {"setupServer", bool(setupServer)}});
}

}  // namespace platform
