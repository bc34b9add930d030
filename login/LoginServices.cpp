/*
 * Provides the login's shared hook set and reports which of its required hooks are unfilled.
 */
#include "login/LoginServices.h"

#include "shell/HookBags.h"

namespace login {

LoginServices& LoginServices::instance() {
    return shell::hookBag<LoginServices>("LoginServices");
}

// Tests four hooks by name; others, such as setConnectionType and processorArchitecture, are not
// checked.
std::vector<std::string> LoginServices::emptyRequired() const {
    return shell::emptyHooks({{"generateSessionID", bool(generateSessionID)},
                              {"loginAsGuest", bool(loginAsGuest)},
                              {"getDeviceDetails", bool(getDeviceDetails)},
                              {"trackOnPath", bool(trackOnPath)}});
}

}  // namespace login
