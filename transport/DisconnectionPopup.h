#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace CommonLibrary {

// The popup shown while the connection is down: reconnecting, try again (after Cancel) or no
// network (polled every second until the network is back). Its look comes from its template;
// this is its behaviour.
class DisconnectionPopup : public engine::Component {
  public:
    enum class DisconnectionStates { INIT = 0, RECONNECTING = 1, TRY_AGAIN = 2, NETWORK_OFF = 3 };
    static constexpr const char* CLASSNAME = "DisconnectionPopup";

    // What the popup needs from the client around it.
    class Host {
      public:
        virtual ~Host() = default;
        virtual bool hasInternetReachability() = 0;
        // The dispatcher's reconnect request.
        virtual void startAutoReconnect() = 0;
        virtual void setAutoReconnect(bool on) = 0;
        // False while the popup is up: scene switches are refused.
        virtual void setNetConnected(bool connected) = 0;
        virtual void hideSwitchGameLoading() = 0;
        virtual void playClickSound() = 0;
        virtual void openSettings() = 0;
        // Puts the popup's node under the top popup layer when it has no parent.
        virtual void placeOnPopupLayer(engine::Node& popup) = 0;
        virtual void debugLog(const std::string& text) = 0;
    };

    // The template's parts.
    struct Parts {
        engine::Ref<engine::Node> reconnectingHeader, disconnectedHeader, settingsButton, retryButton,
            cancelButton, noNetworkMessage, tryAgainMessage, reconnectionProgress;
    };

    DisconnectionPopup(Host& host, Parts parts) : host_(host), parts_(std::move(parts)) {}

    void setState(DisconnectionStates state);
    void dismiss();
    void cancelClicked();
    void tryAgainClicked();
    void settingsClicked();

    DisconnectionStates currentState() const { return currentState_; }
    bool isShown() const { return node().activeSelf(); }

  protected:
    void update(float dt) override;

  private:
    void setPopupState(bool hasNetwork);
    void hideAllParts();

    Host& host_;
    Parts parts_;
    float networkCheckTime_ = 0;
    DisconnectionStates currentState_ = DisconnectionStates::INIT;
};

const char* toString(DisconnectionPopup::DisconnectionStates state);

}  // namespace CommonLibrary
