/*
 * Keeps the one installed set of popup roles in a function-local static.
 */
#include "shell/roles/LobbyPopupRoles.h"

#include <stdexcept>

namespace shell {

namespace {
std::unique_ptr<LobbyPopupRoles>& slot() {
    static std::unique_ptr<LobbyPopupRoles> roles;
    return roles;
}
}  // namespace

LobbyPopupRoles& LobbyPopupRoles::instance() {
    if (!slot())
        throw std::logic_error("the lobby popup roles were used before the promotions installed them");
    return *slot();
}

void LobbyPopupRoles::install(std::unique_ptr<LobbyPopupRoles> roles) {
    // Destroys the set held before, so references from instance() end here.
    slot() = std::move(roles);
}

}  // namespace shell
