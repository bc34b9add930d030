/*
 * Moves the disconnection display between its states and tells the Host when automatic
 * reconnection may run. Requests and clicks go through setState, which passes the reachability on
 * to setPopupState; that step may replace the requested state before the View draws it. While the
 * state is NETWORK_OFF, update polls for the network, and dismiss returns to INIT.
 */
#include "transport/DisconnectionFlow.h"

namespace CommonLibrary {

using S = DisconnectionFlow::DisconnectionStates;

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

void DisconnectionFlow::setState(S state) {
    host_.debugLog(std::string(CLASSNAME) + " : setState = " + toString(state) +
                   "      previousState = " + toString(currentState_));
    // A repeated state is logged but neither redraws the popup nor touches the rest of the Host.
    if (state == currentState_)
        return;
    host_.hideSwitchGameLoading();
    currentState_ = state;
    host_.setNetConnected(false);
    setPopupState(host_.hasInternetReachability());
}

void DisconnectionFlow::setPopupState(bool hasNetwork) {
    // Without a network any requested state ends as NETWORK_OFF, so a Cancel made offline does not
    // show TRY_AGAIN.
    if (!hasNetwork) {
        currentState_ = S::NETWORK_OFF;
    } else if (currentState_ == S::NETWORK_OFF) {
        currentState_ = S::RECONNECTING;
        host_.startAutoReconnect();
    }
    // INIT shows nothing and leaves automatic reconnection as it is.
    view_.showParts(currentState_);
    if (currentState_ != S::INIT)
        host_.setAutoReconnect(currentState_ == S::RECONNECTING);
    view_.openPopup();
}

void DisconnectionFlow::update(float dt) {
    if (currentState_ != S::NETWORK_OFF)
        return;
    networkCheckTime_ += dt;
    if (networkCheckTime_ <= 1.0f)
        return;
    if (host_.hasInternetReachability())
        setPopupState(true);
    // Restarted whether or not the network was found: frames of 0.4 s add up to 0.4, 0.8, 1.2, so
    // every third frame asks the Host.
    networkCheckTime_ = 0;
}

void DisconnectionFlow::cancelClicked() {
    host_.playClickSound();
    host_.setAutoReconnect(false);
    setState(S::TRY_AGAIN);
}

void DisconnectionFlow::tryAgainClicked() {
    host_.playClickSound();
    host_.startAutoReconnect();
    setState(S::RECONNECTING);
}

void DisconnectionFlow::settingsClicked() {
    host_.debugLog(std::string(CLASSNAME) + " : settingsClicked : BaseController");
    host_.debugLog(std::string(CLASSNAME) + " : opening the settings through BaseController");
    host_.playClickSound();
    host_.openSettings();
    host_.setAutoReconnect(false);
}

void DisconnectionFlow::dismiss() {
    host_.debugLog(std::string(CLASSNAME) + " : Closing Popup");
    view_.showParts(S::INIT);
    view_.closePopup();
    currentState_ = S::INIT;
    // Switched on again so that the next loss redials by itself, even if Cancel had turned it off.
    host_.setAutoReconnect(true);
    host_.setNetConnected(true);
}

}  // namespace CommonLibrary
