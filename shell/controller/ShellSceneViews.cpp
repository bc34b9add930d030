#include "shell/controller/ShellSceneViews.h"

#include "shell/assets/PrefabInstantiator.h"
#include "shell/popups/AboutScript.h"
#include "shell/popups/AndroidBackKey.h"
#include "shell/popups/InformationPopup.h"
#include "shell/popups/PopupLayer.h"
#include "shell/settings/SettingsScript.h"

namespace shell {

namespace {
template <class T>
T* popupOn(int layerNumber) {
    PopupLayer* layer = PopupLayer::Instance();
    if (!layer)
        return nullptr;
    return PrefabInstantiator::Instance().getLoadedPrefab<T>(layer->layer(layerNumber), true);
}
}  // namespace

void ShellSceneViews::showSettings() {
    if (record_)
        record_->showSettings();
    if (SettingsScript* popup = popupOn<SettingsScript>(1))
        popup->showPopup(0);
}

void ShellSceneViews::showAbout(bool show) {
    if (record_)
        record_->showAbout(show);
    AboutScript* popup = popupOn<AboutScript>(1);
    if (!popup)
        return;
    if (show)
        popup->showPopup(0);
    else
        popup->hidePopup();
}

void ShellSceneViews::showInformation(const std::string& header, const std::string& text,
                                      const std::string& button, std::function<void()> onButton) {
    if (record_)
        record_->showInformation(header, text, button, onButton);
    InformationPopup* popup = popupOn<InformationPopup>(3);
    if (!popup)
        return;
    popup->setHeaderText(header);
    popup->isShowHeader(true);
    popup->initNormalPopup(text, std::move(onButton), button);
}

void ShellSceneViews::showExitGamePopup() {
    if (record_)
        record_->showExitGamePopup();
    AndroidBackKey::showExitGamePopup();
}

}  // namespace shell
