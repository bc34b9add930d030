#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "login/social/SocialSdk.h"
#include "shell/util/CommonData.h"

namespace login {

// The client's adapter to the social network's SDK: it starts the SDK, signs in with read
// permissions, reads the profile and the app requests, turns SDK errors into the texts the
// player sees, and reports app events and purchases. Every outcome goes to the one registered
// callback as a dictionary: the profile, {"error": text}, or none. Main thread only.
class FacebookConnection {
  public:
    using Dictionary = shell::CommonData::Dictionary;

    class FacebookLoginCallback {
      public:
        virtual ~FacebookLoginCallback() = default;
        virtual void fbLoginUnderProcess() = 0;
        // None: the SDK started without a session.
        virtual void fbLoginComplete(const std::optional<Dictionary>& dictionary) = 0;
    };

    static constexpr const char* CLASSNAME = "FacebookConnection";
    static constexpr const char* LOGIN_FAILED = "Login Authentication Failed.";
    static constexpr const char* NO_INTERNET = "No Internet connection available.";
    static constexpr const char* PASSWORD_CHANGED = "The User has changed the password.\nPlease login again.";
    static constexpr const char* LOGIN_CANCELLED = "Login Cancelled";

    static FacebookConnection& instance();

    // The SDK in use; not owned. Without one nothing starts and every sign-in fails.
    void setSdk(SocialSdk* sdk) { sdk_ = sdk; }
    SocialSdk* sdk() const { return sdk_; }

    void initializeSDK(FacebookLoginCallback* callback);
    void login(FacebookLoginCallback* callback, const std::string& permissions);
    void logout();
    void trackFbAppEvents(const std::string& eventType, int64_t value);
    // The session's access token, "" without one.
    std::string accessToken() const;
    void showInviteFriendsPopup(const std::string& /*message*/, const std::vector<int64_t>& /*ids*/) {}
    void sendDirectRequests(const std::string& /*message*/, const std::vector<int64_t>& /*ids*/) {}
    void fetchAppUserFriends() {}

    // The player's text for an SDK error.
    static std::string errorText(const std::optional<std::string>& sdkError);

    // Forgets the callback and the outcome under way (tests; the application's end).
    void clearData();

  private:
    void initCallback();
    void setLoginUnderProcessStatus();
    void loadUserData();
    void loginCallback(const SocialSdk::Error& error);
    void meRequestCallback(const SocialSdk::Error& error, const SocialSdk::Result& result);
    void appRequestCallback(const SocialSdk::Error& error, const SocialSdk::Result& result);
    void sendErrorMessage(const std::optional<std::string>& errorMessage);
    void sendUserData();
    void handleLoginFailure();
    void trackingFBAuthDisplay();
    void trackingFBConnectFailed();
    void showLog(const std::string& text) const;
    void showWarning(const std::string& text) const;

    SocialSdk* sdk_ = nullptr;
    FacebookLoginCallback* iLoginCallback_ = nullptr;
    std::optional<Dictionary> userData_;
};

}  // namespace login
