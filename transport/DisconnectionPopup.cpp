/*
 * Drives the disconnection popup directly on its scene nodes: a state decides which template parts
 * are active and whether automatic reconnection is on. setState records the request and
 * setPopupState adjusts it to the network's reachability before drawing it. The component's own
 * update polls while the state is NETWORK_OFF, and dismiss hides the node and returns to INIT.
 */
#include "transport/DisconnectionPopup.h"

#include <initializer_list>

namespace CommonLibrary {

using S = DisconnectionPopup::DisconnectionStates;

namespace {
// A reference that yields no node is skipped, so a missing part does not stop the others from
// being switched.
void show(const engine::Ref<engine::Node>& part, bool on) {
    if (engine::Node* n = part.get())
        n->setActive(on);
}
}  // namespace

const char* toString(S state) {
    switch (state) {
        case S::INIT:
            return "INIT";
        case S::RECONNECTING:
            return "RECONNECTING";
        case S::TRY_AGAIN:
            return "TRY_AGAIN";
        case S::NETWORK_OFF:
            return "NETWORK_OFF";
    }
    return "UNKNOWN";
}

void DisconnectionPopup::setState(S state) {
    host_.debugLog(std::string(CLASSNAME) + " : setState = " + toString(state) +
                   "      previousState = " + toString(currentState_));
    if (state == currentState_)
        return;
    host_.hideSwitchGameLoading();
    // Stored before setPopupState runs, because that method reads currentState_ and may replace it
    // with NETWORK_OFF.
    currentState_ = state;
    host_.setNetConnected(false);
    setPopupState(host_.hasInternetReachability());
}

void DisconnectionPopup::hideAllParts() {
    for (const auto* part : {&parts_.reconnectingHeader, &parts_.disconnectedHeader, &parts_.settingsButton,
                             &parts_.retryButton, &parts_.cancelButton, &parts_.noNetworkMessage,
                             &parts_.tryAgainMessage, &parts_.reconnectionProgress})
        show(*part, false);
}

void DisconnectionPopup::setPopupState(bool hasNetwork) {
    if (!hasNetwork) {
        currentState_ = S::NETWORK_OFF;
    } else if (currentState_ == S::NETWORK_OFF) {
        // The network is back: the popup goes on to RECONNECTING and asks for a reconnect at once,
        // without waiting for a click.
        currentState_ = S::RECONNECTING;
        host_.startAutoReconnect();
    }
    // The rows below only switch parts on, so those of the previous state must be off first. The
    // header and message nodes are shared between rows in part: TRY_AGAIN and NETWORK_OFF both use
    // disconnectedHeader.
    hideAllParts();
    using Part = engine::Ref<engine::Node> Parts::*;
    struct Shown {
        S state;
        Part parts[3];
        bool autoReconnect;
    };
    // One row for each visible state. INIT has none, so it shows no part and leaves automatic
    // reconnection as it was.
    static constexpr Shown kShown[] = {
        {S::RECONNECTING,
         {&Parts::cancelButton, &Parts::reconnectingHeader, &Parts::reconnectionProgress},
         true},
        {S::TRY_AGAIN, {&Parts::retryButton, &Parts::tryAgainMessage, &Parts::disconnectedHeader}, false},
        {S::NETWORK_OFF,
         {&Parts::settingsButton, &Parts::noNetworkMessage, &Parts::disconnectedHeader},
         false},
    };
    for (const Shown& shown : kShown) {
        if (shown.state != currentState_)
            continue;
        for (Part part : shown.parts)
            show(parts_.*part, true);
        host_.setAutoReconnect(shown.autoReconnect);
    }
    // A node that already has a parent keeps its place when the popup is shown again.
    if (!node().parent())
        host_.placeOnPopupLayer(node());
    node().setActive(true);
}

void DisconnectionPopup::update(float dt) {
    if (currentState_ != S::NETWORK_OFF)
        return;
    networkCheckTime_ += dt;
    if (networkCheckTime_ <= 1.0f)
        return;
    if (host_.hasInternetReachability())
        setPopupState(true);
    networkCheckTime_ = 0;
}

void DisconnectionPopup::cancelClicked() {
    host_.playClickSound();
    host_.setAutoReconnect(false);
    setState(S::TRY_AGAIN);
}

void DisconnectionPopup::tryAgainClicked() {
    host_.playClickSound();
    // Asked for before the state changes, so the reconnect request goes out even when setState
    // then ends in NETWORK_OFF.
    host_.startAutoReconnect();
    setState(S::RECONNECTING);
}

void DisconnectionPopup::settingsClicked() {
    host_.debugLog(std::string(CLASSNAME) + " : settingsClicked : BaseController");
    host_.debugLog(std::string(CLASSNAME) + " : opening the settings through BaseController");
    host_.playClickSound();
    host_.openSettings();
    // The state stays as it is, so the same parts remain visible while the settings are open.
    host_.setAutoReconnect(false);
}

void DisconnectionPopup::dismiss() {
    host_.debugLog(std::string(CLASSNAME) + " : Closing Popup");
    hideAllParts();
    node().setActive(false);
    currentState_ = S::INIT;
    host_.setAutoReconnect(true);
    host_.setNetConnected(true);
}

}  // namespace CommonLibrary
