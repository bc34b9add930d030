#pragma once

#include <functional>
#include <string>

#include "transport/DisconnectionFlow.h"

namespace CommonLibrary {
class MessageHandler;
}
namespace engine {
class Platform;
}

namespace shell {

// The client around the dispatcher's disconnection popup: it takes the popup from the template
// registry onto the top popup layer when the connection first drops, and answers the flow's
// questions (network, reconnection, settings) from the dispatcher, the platform and the shell.
class DisconnectionPopupHost : public CommonLibrary::DisconnectionFlow::Host {
  public:
    // openSettings opens the phone's settings (the application controller's).
    DisconnectionPopupHost(CommonLibrary::MessageHandler& dispatcher, const engine::Platform* platform,
                           std::function<void()> openSettings)
        : dispatcher_(dispatcher), platform_(platform), openSettings_(std::move(openSettings)) {}

    // The popup's flow; with make, the popup is made hidden under popup layer 3 when there is
    // none. Null when it cannot be made (no popup layers, or its template not loaded).
    CommonLibrary::DisconnectionFlow* popup(bool make);

    bool hasInternetReachability() override;
    void startAutoReconnect() override;
    void setAutoReconnect(bool on) override;
    void setNetConnected(bool connected) override;
    void hideSwitchGameLoading() override;
    void playClickSound() override;
    void openSettings() override;
    void debugLog(const std::string& text) override;

  private:
    CommonLibrary::MessageHandler& dispatcher_;
    const engine::Platform* platform_;
    std::function<void()> openSettings_;
};

}  // namespace shell
