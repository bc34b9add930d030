#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "platform/native/MainThreadHandOff.h"
#include "platform/push/NativeDialog.h"
#include "platform/push/PushMessaging.h"

namespace platform {

// On iOS: asks the player, with a notice of our own, whether to receive notifications; after a
// no it asks again at the first start a day later, then at the first start three days after the
// latest no; after a yes it never asks again and listens for tokens and messages at every start.
// Its node is kept across scenes. Elsewhere it only clears the notification flag of the last run.
class FirebaseMan : public engine::Component {
  public:
    static constexpr const char* CLASSNAME = "FirebaseMan";
    static constexpr const char* Title = "Allow Notifications";
    static constexpr const char* Body =
        "Subscribe to Push Notification to get alerts about our free chips promotions,freebonus promotions "
        "and "
        "contests.";
    static constexpr int YES = 0;
    static constexpr int NO = 1;

    static constexpr const char* DID_PERM_GRANTED = "DidPermGranted";
    static constexpr const char* NO_CLICKED_DATE_TIME = "NoclickedDateTim";
    static constexpr const char* CURR_TIME_INDEX = "CurrTimIndx";
    static constexpr const char* DID_APP_OPENED_ON_NOTIF = "DidAppOpenedOnNotif";

    // Neither is owned; both outlive the component.
    FirebaseMan(PushMessaging& sdk, NativeDialog& dialog, engine::RunningPlatform running)
        : sdk_(sdk), dialog_(dialog), running_(running) {}

    static FirebaseMan* instance() { return instance_.get(); }

    // Days to wait before asking again: the first time, then every later time.
    std::array<int, 2> CheckWithTimesAgainst{1, 3};
    bool DidTokenReceived = false;
    bool DidAllowClicked = false;
    bool DidNotifCustomPopupShowed = false;
    std::string frm;

    // The notice's answer.
    void onDialogClose(int result);

    // Local seconds of a "yyyy-MM-dd HH:mm:ss" text, or none when it is not one.
    static std::optional<double> localSeconds(std::string_view dateTime);

  protected:
    void awake() override;
    void onDestroy() override;

  private:
    void decide();
    void showNotice();
    void listen();

    static inline engine::Ref<FirebaseMan> instance_;
    PushMessaging& sdk_;
    NativeDialog& dialog_;
    engine::RunningPlatform running_;
    std::shared_ptr<MainThreadHandOff> handOff_;
    int listenerId_ = -1;
};

}  // namespace platform
