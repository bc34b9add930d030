/*
 * Passes each login notice to the optional recorder and then shows it in a popup loaded from its
 * prefab. A popup that does not load is skipped, and only the update notice tells its caller so,
 * through its return value.
 */
#include "login/scene/LoginSceneViews.h"

#include "login/notices/MaintanancePopup.h"
#include "login/notices/MandatoryUpdate.h"
#include "login/scene/NfbloginScript.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/popups/PopupLayer.h"

namespace login {

bool LoginSceneViews::showMandatoryUpdate(const CommonMessage::VersionUpdateResponse& update) {
    // The recorder's own answer is dropped: the result depends only on whether the popup loaded.
    if (record_)
        record_->showMandatoryUpdate(update);
    MandatoryUpdate* popup = shell::PrefabInstantiator::Instance().getLoadedPopup<MandatoryUpdate>(2, false);
    if (!popup)
        return false;
    popup->setMandatoryData(&update);
    return true;
}

void LoginSceneViews::showMaintenance(const CommonMessage::DownTimePage& downtime) {
    if (record_)
        record_->showMaintenance(downtime);
    if (MaintanancePopup* popup =
            shell::PrefabInstantiator::Instance().getLoadedPopup<MaintanancePopup>(2, false))
        popup->setMaintananceData(&downtime);
}

void LoginSceneViews::showLimitedLogin(const CommonMessage::LimitFBDetails& details, int64_t fbid,
                                       const std::string& name) {
    if (record_)
        record_->showLimitedLogin(details, fbid, name);
    if (NfbloginScript* popup =
            shell::PrefabInstantiator::Instance().getLoadedPopup<NfbloginScript>(3, false)) {
        // The data must be in place before the popup opens, because NfbloginScript::startPopupOpen
        // builds the picture address from the id stored here.
        popup->setData(details, fbid, name);
        popup->showPopup();
    }
}

}  // namespace login
