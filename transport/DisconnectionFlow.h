#pragma once

#include <string>

namespace CommonLibrary {

// What the player is shown while the connection is down, and what each state lets them do:
// reconnecting, try again (after Cancel) or no network (polled every second until the network is
// back). The dispatcher drives it; the popup that draws it implements View and owns it.
class DisconnectionFlow {
  public:
    enum class DisconnectionStates { INIT = 0, RECONNECTING = 1, TRY_AGAIN = 2, NETWORK_OFF = 3 };
    static constexpr const char* CLASSNAME = "DisconnectionPopup";

    // What the flow needs from the client around it.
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
        virtual void debugLog(const std::string& text) = 0;
    };

    // The popup's look.
    class View {
      public:
        virtual ~View() = default;
        // Hides every part, then shows those of the state (none for INIT).
        virtual void showParts(DisconnectionStates state) = 0;
        virtual void openPopup() = 0;
        virtual void closePopup() = 0;
        virtual bool isPopupShown() const = 0;
    };

    DisconnectionFlow(Host& host, View& view) : host_(host), view_(view) {}

    void setState(DisconnectionStates state);
    void dismiss();
    void cancelClicked();
    void tryAgainClicked();
    void settingsClicked();
    // Once per frame while the popup is shown.
    void update(float dt);

    DisconnectionStates currentState() const { return currentState_; }
    bool isShown() const { return view_.isPopupShown(); }

  private:
    void setPopupState(bool hasNetwork);

    Host& host_;
    View& view_;
    float networkCheckTime_ = 0;
    DisconnectionStates currentState_ = DisconnectionStates::INIT;
};

const char* toString(DisconnectionFlow::DisconnectionStates state);

}  // namespace CommonLibrary
