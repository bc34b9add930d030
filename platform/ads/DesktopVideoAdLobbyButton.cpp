/*
 * Puts a new button object into the shell's widget roles, replacing what was there.
 */
#include "platform/ads/DesktopVideoAdLobbyButton.h"

#include <memory>

#include "shell/roles/WidgetRoles.h"

namespace platform {

void DesktopVideoAdLobbyButton::install() {
    shell::WidgetRoles::instance().videoAdLobbyButton = std::make_unique<DesktopVideoAdLobbyButton>();
}

}  // namespace platform
