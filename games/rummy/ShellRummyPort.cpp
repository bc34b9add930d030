/*
 * Carries each port call out on the shell's singletons, looked up afresh per call, so the object
 * keeps no state of its own. Where the controller or send function it needs is missing, the clock
 * reads zero, and sends and store openings are dropped.
 */
#include "games/rummy/ShellRummyPort.h"

#include <any>

#include "engine/Engine.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/controller/ParentController.h"
#include "shell/state/NameConstants.h"

namespace rummy {

double ShellRummyPort::monotonicSeconds() const {
    const shell::BaseController* base = shell::BaseController::Instance();
    return base ? base->engine().clock().monotonicSeconds() : 0.0;
}

void ShellRummyPort::send(CommonLibrary::AbstractMessage& message) {
    if (const auto& send = shell::ControllerServices::instance().sendMessage)
        send(message);
}

void ShellRummyPort::track(const CommonLibrary::TrackingEvent& event) {
    shell::ControllerServices::instance().track(event);
}

void ShellRummyPort::openTable(int32_t tableType) {
    shell::BaseController::SwitchScene(
        RUMMY_TABLE_SCENE,
        shell::BaseController::Dictionary{{shell::NameConstants::TABLE_TYPE, std::any(tableType)}});
}

void ShellRummyPort::openStoreForLowBalance() {
    shell::ParentController* controller = shell::ParentController::Instance();
    if (!controller)
        return;
    controller->showStorePopup(true, false);
    const shell::BaseController* base = shell::BaseController::Instance();
    // The deal opens over the store, so the store comes first. An expiry time of zero or less, or
    // a current scene other than the rummy lobby, leaves the store alone on screen.
    if (controller->getContextualDealExpiryTime() > 0 && base && base->currSceneIndex() == RUMMY_LOBBY_SCENE)
        controller->showContextualDealWindow(false);
}

}  // namespace rummy
