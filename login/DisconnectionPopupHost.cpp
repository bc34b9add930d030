/*
 * Builds the disconnection popup's widgets and carries out what the popup asks of its host. make()
 * assembles a hidden popup on layer 3 and wires its three buttons back to the popup's own methods.
 * The other methods are short forwards to the dispatcher, the platform or the shell. Those that
 * depend on a popup layer, base controller or platform check for it first, so they can be called
 * before it exists.
 */
#include "login/DisconnectionPopupHost.h"

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Text.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/PopupLayer.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/util/CommonUtility.h"
#include "shell/util/GamePlayUtils.h"
#include "transport/MessageHandler.h"

namespace login {

CommonLibrary::DisconnectionPopup* DisconnectionPopupHost::make() {
    using shell::WidgetBuilder;
    shell::PopupLayer* layer = shell::PopupLayer::Instance();
    if (!layer || !layer->layer3())
        return nullptr;
    // Each call adds a new node and popup; nothing here remembers an earlier one, so the caller
    // has to keep the result.
    engine::Node& root = layer->layer3()->addChild("DisconnectionPopup");
    // Starts hidden, since the headers, messages and buttons below overlap until some of them are
    // switched off.
    root.setActive(false);
    root.setSize({900, 460});
    WidgetBuilder::image(root, "Background", {0, 0}, {900, 460}, WidgetBuilder::kPanelColor);
    CommonLibrary::DisconnectionPopup::Parts parts;
    // Both headers share one position, and so do the three messages at y 40; showing two of a
    // group would print one over the other.
    parts.reconnectingHeader =
        &WidgetBuilder::text(root, "ReconnectingHeader", {0, 160}, {800, 70}, 44, "Reconnecting...").node();
    parts.disconnectedHeader =
        &WidgetBuilder::text(root, "DisconnectedHeader", {0, 160}, {800, 70}, 44, "Disconnected").node();
    parts.reconnectionProgress = &WidgetBuilder::text(root, "ReconnectionProgress", {0, 40}, {800, 80}, 30,
                                                      "Please wait while we reconnect you.")
                                      .node();
    parts.noNetworkMessage = &WidgetBuilder::text(root, "NoNetworkMessage", {0, 40}, {800, 80}, 30,
                                                  "No internet connection. Please check your network.")
                                  .node();
    parts.tryAgainMessage = &WidgetBuilder::text(root, "TryAgainMessage", {0, 40}, {800, 80}, 30,
                                                 "Could not connect to the server.")
                                 .node();
    // All three buttons occupy the same place at y -150, so only one can be usefully visible at a
    // time.
    engine::Button& cancel = WidgetBuilder::button(root, "CancelButton", {0, -150}, {240, 80}, "Cancel",
                                                   WidgetBuilder::kSecondaryButtonColor);
    engine::Button& retry = WidgetBuilder::button(root, "RetryButton", {0, -150}, {240, 80}, "Try Again");
    engine::Button& settings =
        WidgetBuilder::button(root, "SettingsButton", {0, -150}, {240, 80}, "Settings");
    // Parts takes the buttons' nodes, not the buttons, so the clicks have to be connected here.
    parts.cancelButton = &cancel.node();
    parts.retryButton = &retry.node();
    parts.settingsButton = &settings.node();
    // The popup receives this object as its host, so the host must outlive it.
    auto& popup = root.addComponent<CommonLibrary::DisconnectionPopup>(*this, parts);
    cancel.clicked.connect([&popup] { popup.cancelClicked(); });
    retry.clicked.connect([&popup] { popup.tryAgainClicked(); });
    settings.clicked.connect([&popup] { popup.settingsClicked(); });
    return &popup;
}

// With no platform set the network counts as reachable, so the answer is false only when a
// platform reports it.
bool DisconnectionPopupHost::hasInternetReachability() {
    const engine::Platform* platform = shell::ControllerServices::instance().platform;
    return !platform || platform->internetReachable();
}

void DisconnectionPopupHost::startAutoReconnect() {
    dispatcher_.startAutoReconnect();
}

// Sets only the flag in the dispatcher's socket data; starting a reconnection is the separate call
// above.
void DisconnectionPopupHost::setAutoReconnect(bool on) {
    dispatcher_.socketData().autoReconnect = on;
}

void DisconnectionPopupHost::setNetConnected(bool connected) {
    shell::GamePlayUtils::instance().setNetConnected(connected);
}

// Does nothing unless both the layer and its loading object exist.
void DisconnectionPopupHost::hideSwitchGameLoading() {
    if (shell::PopupLayer* layer = shell::PopupLayer::Instance(); layer && layer->switchGameObj())
        layer->switchGameObj()->setActive(false);
}

void DisconnectionPopupHost::playClickSound() {
    shell::GamePlayUtils::playButtonClickSound();
}

void DisconnectionPopupHost::openSettings() {
    if (shell::BaseController* base = shell::BaseController::Instance())
        base->openSettings();
}

// Moves an existing popup under layer 3, the parent make() uses; without that layer it keeps its
// current parent.
void DisconnectionPopupHost::placeOnPopupLayer(engine::Node& popup) {
    if (shell::PopupLayer* layer = shell::PopupLayer::Instance(); layer && layer->layer3())
        popup.setParent(layer->layer3());
}

void DisconnectionPopupHost::debugLog(const std::string& text) {
    shell::CommonUtility::setDebugLog(text);
}

}  // namespace login
