#include "login/scene/LoginSceneViews.h"

#include "login/notices/MaintanancePopup.h"
#include "login/notices/MandatoryUpdate.h"
#include "login/scene/NfbloginScript.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/popups/PopupLayer.h"

namespace login {

namespace {
template <class T>
T* popupOn(int layerNumber) {
    shell::PopupLayer* layer = shell::PopupLayer::Instance();
    if (!layer)
        return nullptr;
    return shell::PrefabInstantiator::Instance().getLoadedPrefab<T>(layer->layer(layerNumber), false);
}
}  // namespace

bool LoginSceneViews::showMandatoryUpdate(const CommonMessage::VersionUpdateResponse& update) {
    if (record_)
        record_->showMandatoryUpdate(update);
    MandatoryUpdate* popup = popupOn<MandatoryUpdate>(2);
    if (!popup)
        return false;
    popup->setMandatoryData(&update);
    return true;
}

void LoginSceneViews::showMaintenance(const CommonMessage::DownTimePage& downtime) {
    if (record_)
        record_->showMaintenance(downtime);
    if (MaintanancePopup* popup = popupOn<MaintanancePopup>(2))
        popup->setMaintananceData(&downtime);
}

void LoginSceneViews::showLimitedLogin(const CommonMessage::LimitFBDetails& details, int64_t fbid,
                                       const std::string& name) {
    if (record_)
        record_->showLimitedLogin(details, fbid, name);
    if (NfbloginScript* popup = popupOn<NfbloginScript>(3)) {
        popup->setData(details, fbid, name);
        popup->showPopup();
    }
}

}  // namespace login
