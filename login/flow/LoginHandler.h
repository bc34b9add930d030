#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Object.h"
#include "login/flow/LoadJsonFromURL.h"
#include "login/notices/CustomMessagePopupScript.h"
#include "login/social/FacebookConnection.h"
#include "shell/util/CommonData.h"

namespace login {

// Decides when a login may start and with which identity. Its per-frame step waits for the
// common assets, fetches the custom-message configuration once (showing the message when it asks
// for one), and then starts the login flow for a player it already knows or sends the player to
// the sign-in scene. It runs both sign-in paths (social, guest), receives the social result and
// owns logout. Main thread only: the platform's guest-login answer is handed over first.
class LoginHandler : public FacebookConnection::FacebookLoginCallback {
  public:
    using Dictionary = shell::CommonData::Dictionary;

    static constexpr const char* CLASSNAME = "LoginHandler";
    static constexpr const char* FAILTYPE_FB = "FaceBookFailureType";
    static constexpr const char* FAILTYPE_SOCKET = "SocketFailureType";
    static constexpr const char* GUEST_LOCALE = "EN_IN";
    static constexpr const char* FB_PERMISSIONS = "public_profile,email";
    // The social id that makes the next connection repeat the social sign-in.
    static constexpr int64_t kFbLoginMarker = 10000;

    // Settings: the identity of the guest sign-in where the platform has no guest login of its
    // own, and the e-mail given to a guest whose platform login brought none.
    static inline std::string TESTER_EMAIL = "desktop.tester@kestova.example";
    static inline std::string GUEST_EMAIL = "guest@kestova.example";

    static LoginHandler& instance();

    // --- the configuration gate's callbacks ---
    class JsonLoadedCallBack : public LoadJsonFromURL::JsonLoadedCallBackInterface {
      public:
        void JsonLoaded() override;
        void JsonLoadFailed(const std::optional<Dictionary>& data) override;
        void ShowCustomMsgPopup() override;
        void ProceedToLoginScrn(const std::optional<Dictionary>& data) override;
    };
    class CustomMsgPopupCallBack : public CustomMessagePopupScript::CustomMsgPopupCallBackInterface {
      public:
        void onOkButClick() override;
        void onSupportButClick() override;
        void onPlaystoreButClick() override;
        void onLinkButClick() override;
    };
    class LoginFailurePopupCallBack : public CustomMessagePopupScript::CustomMsgPopupCallBackInterface {
      public:
        void onOkButClick() override;
        void onSupportButClick() override;
        void onPlaystoreButClick() override;
        void onLinkButClick() override;
    };

    bool isSignInScreen = false;
    bool processLoginFlow = false;
    bool processSignIn = false;
    bool loadAssetComplete = true;
    bool loginFailed = false;
    int64_t prevFBId = 0;
    bool customMessagePopupOpen = false;
    engine::Ref<CustomMessagePopupScript> customMessagepopup;
    engine::Ref<CustomMessagePopupScript> loginFailMessagePopup;

    bool IsLoginComplete() const { return loginComplete_; }

    // The per-frame step, after the scene machine's.
    void update();

    void fbLogin();
    void guestLogin();
    // None: the platform's guest login gave no e-mail.
    void guestLoginCallback(const std::optional<std::string>& email, const std::string& locale);
    void fbLoginUnderProcess() override {}
    void fbLoginComplete(const std::optional<Dictionary>& dictionary) override;
    void logoutUser(const std::optional<Dictionary>& data, bool fbLogout);
    void postLoginProcess(const std::optional<Dictionary>& data);
    void sendToLobbyRequest();
    void closeFailurePopup();
    static void proceedToLoginScreen(const std::optional<Dictionary>& data);

    void loadConfigJsonData();
    void showCustomMessagePopup();
    void showLoginFailMessagePopup(const std::string& failureType);
    void handleLoginFailure();
    // "Guest_" and a number from 0 to 99.
    static std::string getTempName();
    void trackUserSeesPreLoginPopup();
    void trackUserUnableToFBLoginPopup();
    void showLog(const std::string& text) const;

    // Back to the state of a fresh start (tests; the application's end).
    void clearData();

  private:
    LoginHandler() = default;
    CustomMessagePopupScript* makePopup(
        const std::string& type,
        std::shared_ptr<CustomMessagePopupScript::CustomMsgPopupCallBackInterface> cb);
    int currentScene() const;

    bool loginComplete_ = false;
};

}  // namespace login
