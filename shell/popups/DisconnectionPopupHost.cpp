/*
 * Connects the dispatcher's disconnection flow to the shell: it finds or makes the popup that owns
 * the flow, and passes the flow's requests on to the dispatcher, the platform, the popup canvas
 * and the shell's utilities. The popup is looked up in the registry on every popup() call and not
 * kept here, so this object holds no pointer to it that could go stale.
 */
#include "shell/popups/DisconnectionPopupHost.h"

#include "engine/Node.h"
#include "engine/Platform.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/popups/DisconnectionPopup.h"
#include "shell/popups/PopupLayer.h"
#include "shell/util/CommonUtility.h"
#include "shell/util/GamePlayUtils.h"
#include "transport/MessageHandler.h"

namespace shell {

CommonLibrary::DisconnectionFlow* DisconnectionPopupHost::popup(bool make) {
    PrefabInstantiator& registry = PrefabInstantiator::Instance();
    auto* popup = dynamic_cast<DisconnectionPopup*>(registry.liveInstance(DisconnectionPopup::CLASSNAME));
    if (!popup && make) {
        PopupLayer* layer = PopupLayer::Instance();
        // Checked before the template is instantiated, so that no popup is made without a layer to
        // hold it.
        if (!layer || !layer->layer3())
            return nullptr;
        popup = registry.getLoadedPrefab<DisconnectionPopup>(nullptr, true);
        if (!popup)
            return nullptr;
        if (!popup->node().parent())
            popup->node().setParent(layer->layer3(), false);
        // Asking for the flow must not by itself show the popup.
        popup->node().setActive(false);
    }
    return popup ? &popup->flow(*this) : nullptr;
}

bool DisconnectionPopupHost::hasInternetReachability() {
    // Without a platform to ask, the network counts as reachable.
    return !platform_ || platform_->internetReachable();
}

void DisconnectionPopupHost::startAutoReconnect() {
    dispatcher_.startAutoReconnect();
}

void DisconnectionPopupHost::setAutoReconnect(bool on) {
    dispatcher_.socketData().autoReconnect = on;
}

void DisconnectionPopupHost::setNetConnected(bool connected) {
    GamePlayUtils::instance().setNetConnected(connected);
}

void DisconnectionPopupHost::hideSwitchGameLoading() {
    if (PopupLayer* layer = PopupLayer::Instance(); layer && layer->switchGameObj())
        layer->switchGameObj()->setActive(false);
}

void DisconnectionPopupHost::playClickSound() {
    GamePlayUtils::playButtonClickSound();
}

void DisconnectionPopupHost::openSettings() {
    if (openSettings_)
        openSettings_();
}

void DisconnectionPopupHost::debugLog(const std::string& text) {
    CommonUtility::setDebugLog(text);
}

}  // namespace shell
