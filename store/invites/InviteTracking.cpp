/*
 * Puts the invite popups' tracking fields into one event and hands it to the controller services,
 * with the scene tag taken from the current scene index.
 */
#include "store/invites/InviteTracking.h"

#include "shell/controller/ControllerServices.h"
#include "shell/controller/ParentController.h"
#include "shell/state/UserData.h"
#include "shell/util/GamePlayUtils.h"

namespace store {

void InviteTracking::track(const std::string& st1, const std::string& st2, const std::string& name,
                           const std::string& value, bool withSocialFlag) {
    // The flag has three states: "1" signed in, "0" not signed in, and empty when the caller
    // leaves it out.
    const char* social = !withSocialFlag ? "" : shell::UserData::instance().isFBLogin() ? "1" : "0";
    shell::ControllerServices::instance().track(CommonLibrary::TrackingEvent{st1, st2, social, name, value});
}

std::string InviteTracking::sceneTag() {
    const auto& utils = shell::GamePlayUtils::instance();
    return shell::ParentController::screenName(utils.currentSceneIndex ? utils.currentSceneIndex() : -1);
}

}  // namespace store
