/*
 * Turns popup requests into calls on loaded popup objects, which PrefabInstantiator looks up by
 * type and layer number. The recorder and the real popup are independent steps: a recorder does
 * not replace the popup, and a popup that can't be obtained ends the request quietly after it was
 * recorded.
 */
#include "shell/controller/ShellSceneViews.h"

#include "shell/assets/PrefabInstantiator.h"
#include "shell/popups/AboutScript.h"
#include "shell/popups/AndroidBackKey.h"
#include "shell/popups/InformationPopup.h"
#include "shell/popups/PopupLayer.h"
#include "shell/settings/SettingsScript.h"

namespace shell {

void ShellSceneViews::showSettings() {
    if (record_)
        record_->showSettings();
    if (SettingsScript* popup = PrefabInstantiator::Instance().getLoadedPopup<SettingsScript>(1, true))
        popup->showPopup(0);
}

void ShellSceneViews::showAbout(bool show) {
    if (record_)
        record_->showAbout(show);
    // Hiding takes the same lookup as showing, so both act on whatever popup the instantiator
    // returns.
    AboutScript* popup = PrefabInstantiator::Instance().getLoadedPopup<AboutScript>(1, true);
    if (!popup)
        return;
    if (show)
        popup->showPopup(0);
    else
        popup->hidePopup();
}

void ShellSceneViews::showInformation(const std::string& header, const std::string& text,
                                      const std::string& button, std::function<void()> onButton) {
    // The recorder gets a copy of onButton, because the popup below still needs it; the move has
    // to come last.
    if (record_)
        record_->showInformation(header, text, button, onButton);
    InformationPopup* popup = PrefabInstantiator::Instance().getLoadedPopup<InformationPopup>(3, true);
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
