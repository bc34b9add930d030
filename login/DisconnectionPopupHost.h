#pragma once

#include <string>

#include "transport/DisconnectionPopup.h"

namespace CommonLibrary {
class MessageHandler;
}

namespace login {

// The client around the dispatcher's disconnection popup: it builds the popup's look on the top
// popup layer when the connection first drops, and answers the popup's questions (network,
// reconnection, settings) from the dispatcher, the platform and the shell.
class DisconnectionPopupHost : public CommonLibrary::DisconnectionPopup::Host {
  public:
    explicit DisconnectionPopupHost(CommonLibrary::MessageHandler& dispatcher) : dispatcher_(dispatcher) {}

    // The popup, made under popup layer 3; null without the popup layers.
    CommonLibrary::DisconnectionPopup* make();

    bool hasInternetReachability() override;
    void startAutoReconnect() override;
    void setAutoReconnect(bool on) override;
    void setNetConnected(bool connected) override;
    void hideSwitchGameLoading() override;
    void playClickSound() override;
    void openSettings() override;
    void placeOnPopupLayer(engine::Node& popup) override;
    void debugLog(const std::string& text) override;

  private:
    CommonLibrary::MessageHandler& dispatcher_;
};

}  // namespace login
