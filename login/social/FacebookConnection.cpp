/*
 * Runs the social sign-in as a chain of SDK callbacks. Start-up or login registers the callback;
 * once a session exists, the profile is requested, then the app requests, and the combined
 * dictionary is delivered through sendUserData. An SDK error at sign-in or in the profile request
 * is turned into a player text, which replaces the dictionary and leaves by the same exit. The
 * steps share the callback pointer and the dictionary, so a second sign-in begun while one is
 * running would write over the first one's state.
 */
#include "login/social/FacebookConnection.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <typeinfo>

#include "login/flow/LoginHandler.h"
#include "login/social/FBConstants.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/controller/ParentController.h"
#include "shell/state/DeviceData.h"
#include "shell/state/GameConstants.h"
#include "shell/util/CommonUtility.h"
#include "shell/util/GamePlayConstants.h"
#include "shell/util/GamePlayUtils.h"

namespace login {

namespace {
shell::ControllerServices& services() {
    return shell::ControllerServices::instance();
}

// Gives -1 when no base controller exists.
int currentScene() {
    const shell::BaseController* base = shell::BaseController::Instance();
    return base ? base->currSceneIndex() : -1;
}

// Empty text counts as blank, since all_of is true for an empty range. The unsigned char parameter
// matters: isspace is undefined for negative values, which a plain char can hold for non-ASCII
// bytes.
bool isBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Names a value's type for the log. The match is exact, so an int or a float comes out as
// "Object", not as "Int64" or "Double".
std::string typeName(const std::any& value) {
    if (!value.has_value())
        return "null";
    if (value.type() == typeid(std::string))
        return "String";
    if (value.type() == typeid(double))
        return "Double";
    if (value.type() == typeid(int64_t))
        return "Int64";
    if (value.type() == typeid(bool))
        return "Boolean";
    if (value.type() == typeid(std::vector<std::any>))
        return "List";
    if (value.type() == typeid(SocialSdk::Result))
        return "Dictionary";
    return "Object";
}
}  // namespace

FacebookConnection& FacebookConnection::instance() {
    static FacebookConnection connection;
    return connection;
}

void FacebookConnection::showLog(const std::string& text) const {
    shell::CommonUtility::setDebugLog(std::string(CLASSNAME) + text);
}

void FacebookConnection::showWarning(const std::string& text) const {
    shell::CommonUtility::setWarningLog(std::string(CLASSNAME) + text);
}

// Leaves the SDK pointer in place. An answer that arrives afterwards finds no callback and ends in
// handleLoginFailure.
void FacebookConnection::clearData() {
    iLoginCallback_ = nullptr;
    userData_.reset();
}

std::string FacebookConnection::accessToken() const {
    return sdk_ && sdk_->hasSession() ? sdk_->accessToken() : std::string();
}

// ---------------------------------------------------------------- start-up and sign-in

void FacebookConnection::initializeSDK(FacebookLoginCallback* callback) {
    iLoginCallback_ = callback;
    if (!sdk_) {
        showWarning(" : initCallback() : Failed to Initialize Facebook SDK");
        return;
    }
    sdk_->initialize([this] { initCallback(); });
}

void FacebookConnection::initCallback() {
    if (!sdk_ || !sdk_->isInitialized()) {
        showWarning(" : initCallback() : Failed to Initialize Facebook SDK");
        return;
    }
    // Logged before the session check, so a launch is reported whether or not the player is signed
    // in.
    trackFbAppEvents("fbAppEventsLaunch", 0);
    // An existing session goes straight on to the profile; without one the callback receives an
    // empty result at once.
    if (sdk_->hasSession()) {
        showLog(" : initCallback() : Already Logged In.");
        loadUserData();
        return;
    }
    if (iLoginCallback_)
        iLoginCallback_->fbLoginComplete(std::nullopt);
}

void FacebookConnection::setLoginUnderProcessStatus() {
    if (iLoginCallback_)
        iLoginCallback_->fbLoginUnderProcess();
    else
        showLog(" : setLoginUnderProcessStatus() : this.iLoginCallback is NULL!");
}

// The new callback replaces the previous one. It is told that the login is under way here and
// again in loadUserData, so it must accept repeated calls.
void FacebookConnection::login(FacebookLoginCallback* callback, const std::string& permissions) {
    iLoginCallback_ = callback;
    setLoginUnderProcessStatus();
    if (sdk_ && sdk_->hasSession()) {
        loadUserData();
        return;
    }
    std::vector<std::string> list;
    std::size_t from = 0;
    // Splits at commas without trimming: "email,user_friends" gives two entries, "a, b" keeps the
    // blank before b, and an empty string gives one empty entry. The text after the last comma is
    // added below the loop.
    for (std::size_t comma; (comma = permissions.find(',', from)) != std::string::npos; from = comma + 1)
        list.push_back(permissions.substr(from, comma - from));
    list.push_back(permissions.substr(from));
    // Without an SDK the blank error still counts as an error, and errorText turns it into
    // LOGIN_FAILED.
    if (sdk_)
        sdk_->logInWithReadPermissions(list, [this](const SocialSdk::Error& error) { loginCallback(error); });
    else
        loginCallback(SocialSdk::Error(""));
    // Tracked after the request is made. An SDK that answers inside the call, as the desktop one
    // does, therefore has its failure event tracked before this one.
    trackingFBAuthDisplay();
}

// Tells three outcomes apart: an error, a session, or neither, which is taken as the player
// cancelling. Success returns early, so the failure event at the end covers just the other two.
void FacebookConnection::loginCallback(const SocialSdk::Error& error) {
    if (error) {
        showLog(" : loginCallback() : " + *error);
        sendErrorMessage(error);
    } else if (sdk_ && sdk_->hasSession()) {
        loadUserData();
        return;
    } else {
        showLog(" : loginCallback() : Login Cancelled!");
        services().toast(LOGIN_CANCELLED);
        sendErrorMessage(std::string(LOGIN_CANCELLED));
    }
    trackingFBConnectFailed();
}

void FacebookConnection::logout() {
    if (sdk_)
        sdk_->logOut();
}

// ---------------------------------------------------------------- the profile

void FacebookConnection::loadUserData() {
    showLog(" : loadUserData()");
    if (shell::ParentController* controller = shell::ParentController::Instance())
        controller->setConnectingMsgToDisplay(shell::GamePlayConstants::CONNECTING_TO_FACEBOOK_MESSAGE);
    services().toast(shell::GamePlayConstants::CONNECTING_TO_FACEBOOK_MESSAGE);
    setLoginUnderProcessStatus();
    // The SDK pointer is not tested here; the callers do so and come here only with a session.
    sdk_->graphGet(
        FBConstants::FB_ME_REQUEST,
        [this](const SocialSdk::Error& error, const SocialSdk::Result& r) { meRequestCallback(error, r); });
}

void FacebookConnection::meRequestCallback(const SocialSdk::Error& error, const SocialSdk::Result& result) {
    if (error) {
        showLog(" : meRequestCallback() : " + *error);
        sendErrorMessage(error);
        return;
    }
    // Replaces the earlier outcome with a copy of the profile, which waits here until the app
    // requests have been answered.
    userData_ = Dictionary(result.begin(), result.end());
    sdk_->graphGet("/me/apprequests", [this](const SocialSdk::Error& e, const SocialSdk::Result& r) {
        appRequestCallback(e, r);
    });
}

// The app requests are optional: an SDK error here is just logged, and the profile is still
// delivered with an empty list under "apprequests".
void FacebookConnection::appRequestCallback(const SocialSdk::Error& error, const SocialSdk::Result& result) {
    std::vector<int64_t> ids;
    if (error) {
        showLog(" : appRequestCallback() : " + *error);
    } else {
        try {
            for (const auto& [key, value] : result)
                shell::CommonUtility::setDebugLog(std::string(CLASSNAME) + " : " + key + " = " +
                                                  typeName(value));
            // The entries are walked but not read: the requested-user list stays empty.
            if (auto it = result.find("data"); it != result.end() && it->second.has_value())
                for (const auto& entry : std::any_cast<const std::vector<std::any>&>(it->second))
                    (void)entry;
        } catch (const std::exception& e) {
            // Reached, for example, when "data" holds something other than a list, which makes
            // any_cast throw.
            showLog(std::string(" : appRequestCallback() : Exception : ") + e.what());
            handleLoginFailure();
        }
    }
    // The profile can be missing if clearData ran between the two requests.
    if (userData_)
        (*userData_)[FBConstants::APP_REQUESTS] = std::move(ids);
    else
        handleLoginFailure();
    sendUserData();
}

// ---------------------------------------------------------------- errors

std::string FacebookConnection::errorText(const std::optional<std::string>& sdkError) {
    // A missing or blank error gives the general text. After that the order decides: network
    // markers are tried first, then the changed password, then the cancel text.
    if (!sdkError || isBlank(*sdkError))
        return LOGIN_FAILED;
    const std::string& e = *sdkError;
    // A case-sensitive search anywhere in the text: "java.net: connect timeout" gives NO_INTERNET,
    // while "Connect Timeout" falls through to LOGIN_FAILED.
    for (const char* marker : {"Unable to resolve host", "ENETUNREACH", "ERR_NAME_NOT_RESOLVED",
                               "connect timeout", "ERR_INTERNET_DISCONNECTED", "Network is unreachable"})
        if (e.find(marker) != std::string::npos)
            return NO_INTERNET;
    if (e.find("user has changed the password") != std::string::npos)
        return PASSWORD_CHANGED;
    // Must match in full; this lets the text that loginCallback passes for a cancelled login come
    // through unchanged.
    if (e == LOGIN_CANCELLED)
        return LOGIN_CANCELLED;
    return LOGIN_FAILED;
}

void FacebookConnection::sendErrorMessage(const std::optional<std::string>& errorMessage) {
    const std::string text = errorText(errorMessage);
    // A network failure keeps the session, so the next login can skip the SDK's dialog and go
    // straight to the profile. Other errors end the session, and the player has to sign in again.
    if (text != NO_INTERNET)
        logout();
    services().toast(text);
    // Drops a profile that is already loaded, so the receiver sees the error key alone.
    userData_ = Dictionary{{FBConstants::ERROR, text}};
    sendUserData();
}

void FacebookConnection::sendUserData() {
    if (!iLoginCallback_) {
        showLog(" : sendUserData() : this.iLoginCallback is NULL!");
        handleLoginFailure();
        return;
    }
    iLoginCallback_->fbLoginComplete(userData_);
}

// Sets a flag on LoginHandler and nothing more; the registered callback is not told from here.
void FacebookConnection::handleLoginFailure() {
    LoginHandler::instance().loginFailed = true;
}

// ---------------------------------------------------------------- tracking and events

void FacebookConnection::trackingFBAuthDisplay() {
    CommonLibrary::TrackingEvent event;
    // Outside the sign-in scene the event carries the game's tracking id instead, which tells
    // where the login was started.
    event.st1 = currentScene() == shell::GameConstants::SIGNIN_SCENE
                    ? "Signin"
                    : shell::GamePlayUtils::instance().getTrackGameID();
    event.st3 = shell::DeviceData::instance().deviceID;
    event.name = "FBAuthDisplay";
    services().track(event);
}

void FacebookConnection::trackingFBConnectFailed() {
    CommonLibrary::TrackingEvent event;
    event.st3 = shell::DeviceData::instance().deviceID;
    event.name = "FBConnectFailed";
    services().track(event);
}

// Builds the event name from the type and the number: "nthGamePlayed" with 5 logs
// "USER_PLAYED_5_NL_GAMES". The install and launch events ignore the value, which is why start-up
// passes 0, and an unknown type logs nothing.
void FacebookConnection::trackFbAppEvents(const std::string& eventType, int64_t value) {
    if (!sdk_)
        return;
    const std::string number = std::to_string(value);
    if (eventType == "nthGamePlayed")
        sdk_->logAppEvent("USER_PLAYED_" + number + "_NL_GAMES");
    else if (eventType == "purchaseWithinXHours")
        sdk_->logAppEvent("PURCHASE_WITHIN_" + number + "_HOURS");
    else if (eventType == "moreThanXPurchase")
        sdk_->logAppEvent("REVENUE_GREATER_" + number);
    else if (eventType == "appinstalls")
        sdk_->logAppEvent("fb_mobile_install_app");
    else if (eventType == "fbAppEventsLaunch")
        sdk_->logAppEvent("fb_mobile_activate_app");
    else if (eventType == "purchases") {
        showLog(" : floatVal : " + number);
        // The amount goes out as a float, which holds whole numbers exactly up to 16,777,216;
        // larger ones may be rounded.
        sdk_->logPurchase(static_cast<float>(value), "INR");
    }
}

}  // namespace login
