/*
 * Shows the connection state in a single popup that holds the widgets of all states. build()
 * creates them and wires the buttons to the flow, showParts() picks the ones for a state, and
 * update() drives the flow. The flow is made at the first flow() call and gets this popup to work
 * on.
 */
#include "shell/popups/DisconnectionPopup.h"

#include <initializer_list>

#include "engine/Button.h"
#include "engine/Text.h"
#include "shell/popups/PopupLayer.h"
#include "shell/popups/WidgetBuilder.h"

namespace shell {

namespace {

using S = DisconnectionPopup::DisconnectionStates;
using Part = engine::Ref<engine::Node> DisconnectionPopup::Parts::*;

// One row per visible state, as pointers to members of Parts, so the table can be constant and
// serve any instance. Each row names a button, a header and a message, in varying order.
struct Shown {
    S state;
    Part parts[3];
};
constexpr Shown kShown[] = {
    {S::RECONNECTING,
     {&DisconnectionPopup::Parts::cancelButton, &DisconnectionPopup::Parts::reconnectingHeader,
      &DisconnectionPopup::Parts::reconnectionProgress}},
    {S::TRY_AGAIN,
     {&DisconnectionPopup::Parts::retryButton, &DisconnectionPopup::Parts::tryAgainMessage,
      &DisconnectionPopup::Parts::disconnectedHeader}},
    {S::NETWORK_OFF,
     {&DisconnectionPopup::Parts::settingsButton, &DisconnectionPopup::Parts::noNetworkMessage,
      &DisconnectionPopup::Parts::disconnectedHeader}},
};

void show(const engine::Ref<engine::Node>& part, bool on) {
    if (engine::Node* n = part.get())
        n->setActive(on);
}

}  // namespace

// Both headers share one place, as do the three messages and the three buttons. Two states shown
// together would therefore overlap, which showParts() prevents.
void DisconnectionPopup::build(engine::Node& root) {
    Parts parts;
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
    engine::Button& cancel = WidgetBuilder::button(root, "CancelButton", {0, -150}, {240, 80}, "Cancel",
                                                   WidgetBuilder::kSecondaryButtonColor);
    engine::Button& retry = WidgetBuilder::button(root, "RetryButton", {0, -150}, {240, 80}, "Try Again");
    engine::Button& settings =
        WidgetBuilder::button(root, "SettingsButton", {0, -150}, {240, 80}, "Settings");
    parts.cancelButton = &cancel.node();
    parts.retryButton = &retry.node();
    parts.settingsButton = &settings.node();
    auto& popup = root.addComponent<DisconnectionPopup>(std::move(parts));
    // INIT has no row in kShown, so this hides every part until a state is chosen.
    popup.showParts(S::INIT);
    // Only a new connection closes it.
    popup.setBackKeyClose(false);
    popup.isShowClose(false);
    popup.setGreyBGClickClose(false);
    popup.isShowHeader(false);
    popup.resizePopup(900, 460);
    engine::Ref<DisconnectionPopup> self(&popup);
    // Makes a click handler for the given Flow method. The flow is looked up at the time of the
    // click, so the buttons can be connected before it exists; a click before then does nothing.
    auto press = [self](void (Flow::*button)()) {
        return [self, button] {
            if (self && self->flow_)
                ((*self->flow_).*button)();
        };
    };
    cancel.clicked.connect(press(&Flow::cancelClicked));
    retry.clicked.connect(press(&Flow::tryAgainClicked));
    settings.clicked.connect(press(&Flow::settingsClicked));
}

// Only the first call uses its host; later calls return the same flow and ignore the argument.
DisconnectionPopup::Flow& DisconnectionPopup::flow(Flow::Host& host) {
    if (!flow_)
        flow_.emplace(host, *this);
    return *flow_;
}

void DisconnectionPopup::showParts(DisconnectionStates state) {
    // Everything is hidden first, then the state's row is switched on. Going from TRY_AGAIN to
    // NETWORK_OFF thus drops the retry button and its message, while the shared disconnectedHeader
    // comes back. A part added to Parts must be listed here too, or it would stay visible after
    // its state ends.
    for (const Part part : {&Parts::reconnectingHeader, &Parts::disconnectedHeader, &Parts::settingsButton,
                            &Parts::retryButton, &Parts::cancelButton, &Parts::noNetworkMessage,
                            &Parts::tryAgainMessage, &Parts::reconnectionProgress})
        show(parts_.*part, false);
    for (const Shown& shown : kShown)
        if (shown.state == state)
            for (const Part part : shown.parts)
                show(parts_.*part, true);
}

void DisconnectionPopup::openPopup() {
    // A popup that already has a parent stays where it is. Without a layer it is shown unparented.
    if (!node().parent())
        if (PopupLayer* layer = PopupLayer::Instance(); layer && layer->layer3())
            node().setParent(layer->layer3(), false);
    BasePopup::showPopup(0);
}

void DisconnectionPopup::closePopup() {
    // At once: the next state, or the scene the new login opens, must not wait for an animation.
    HidePopupWithoutAnim();
}

void DisconnectionPopup::update(float dt) {
    // The base step counts the auto-close time, so an override that left it out would stop
    // timeouts.
    BasePopup::update(dt);
    if (flow_)
        flow_->update(dt);
}

}  // namespace shell
