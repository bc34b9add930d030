/*
 * Turns the answers of sign-in, popups and the configuration fetch into flags, and acts on them
 * from a per-frame step. Once the common assets are in, update() fetches the configuration; its
 * callbacks, or the OK button of the custom message, raise processLoginFlow. The sign-in paths
 * fill the shared UserData record first and then raise processSignIn, which counts only after
 * isSignInScreen is set. Either flag leads to postLoginProcess, which reads that record to choose
 * between LoginFlowUtil and the sign-in scene. Logout clears the record and calls postLoginProcess
 * directly, without waiting for a frame.
 */
#include "login/flow/LoginHandler.h"

#include <cctype>
#include <charconv>
#include <random>
#include <typeinfo>
#include <vector>

#include "engine/Platform.h"
#include "login/LoginServices.h"
#include "login/flow/LoginFlowUtil.h"
#include "login/flow/RecordText.h"
#include "login/social/FBConstants.h"
#include "shell/assets/GameLoader.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/PopupLayer.h"
#include "shell/state/DeviceData.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/state/UserData.h"
#include "shell/util/CommonUtility.h"
#include "transport/MessageHandler.h"

namespace login {

namespace {
using shell::GameConstants;

shell::ControllerServices& services() {
    return shell::ControllerServices::instance();
}

// Without a platform service the answer is Other, so the sign-in paths take their desktop
// branches.
engine::RunningPlatform runningPlatform() {
    const engine::Platform* platform = services().platform;
    return platform ? platform->platform() : engine::RunningPlatform::Other;
}

bool hasSocialSdk() {
    const engine::RunningPlatform p = runningPlatform();
    return p == engine::RunningPlatform::Android || p == engine::RunningPlatform::IOS;
}

// A missing platform service counts as online, so a failure popup is not held back for lack of
// one.
bool reachable() {
    const engine::Platform* platform = services().platform;
    return !platform || platform->internetReachable();
}

// A hook set in LoginServices replaces the loader's answer entirely. With neither hook nor loader
// the answer is false, and update() keeps waiting.
bool commonAssetsLoaded() {
    if (const auto& loaded = LoginServices::instance().commonAssetsLoaded)
        return loaded();
    const shell::GameLoader* loader = shell::GameLoader::Instance();
    return loader && loader->HasCommonAssetsLoaded();
}

// Compares byte by byte after a length check. The casts to unsigned char matter because
// std::tolower is undefined for negative char values.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A profile value as text: texts as they are, numbers in decimal.
std::string asText(const std::any& value) {
    if (const auto* s = std::any_cast<std::string>(&value))
        return *s;
    if (const auto* i = std::any_cast<int64_t>(&value))
        return std::to_string(*i);
    if (const auto* d = std::any_cast<double>(&value)) {
        char text[32];
        // 17 significant digits are enough to read the same double back, at the price of long
        // texts: 0.5 gives "0.5", but 0.1 gives "0.10000000000000001". The longest result still
        // fits in 32 bytes.
        std::snprintf(text, sizeof text, "%.17g", *d);
        return text;
    }
    if (const auto* b = std::any_cast<bool>(&value))
        return *b ? "True" : "False";
    // An empty value or a type not handled above becomes empty text, which asInt64 then rejects
    // and asDouble turns into 0.
    return {};
}

// Reads an id from an integer, a double (cut toward zero, 12.9 gives 12) or a text.
std::optional<int64_t> asInt64(const std::any& value) {
    if (const auto* i = std::any_cast<int64_t>(&value))
        return *i;
    if (const auto* d = std::any_cast<double>(&value))
        return static_cast<int64_t>(*d);
    const std::string text = asText(value);
    int64_t parsed = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The whole text must be one number in range: "123" gives 123, while "123abc", an empty text
    // and an overflowing number give none.
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return parsed;
}

// More lenient than asInt64: a leading number is enough, so "5.5h" gives 5.5. When nothing can be
// parsed, from_chars leaves parsed untouched and the result is 0.
double asDouble(const std::any& value) {
    if (const auto* d = std::any_cast<double>(&value))
        return *d;
    if (const auto* i = std::any_cast<int64_t>(&value))
        return static_cast<double>(*i);
    const std::string text = asText(value);
    double parsed = 0;
    std::from_chars(text.data(), text.data() + text.size(), parsed);
    return parsed;
}

// Accepts a ready id vector or a mixed list. Entries of a mixed list that asInt64 can't read are
// dropped, while order and duplicates stay; a value of another type gives an empty list.
std::vector<int64_t> asIdList(const std::any& value) {
    if (const auto* ids = std::any_cast<std::vector<int64_t>>(&value))
        return *ids;
    std::vector<int64_t> out;
    if (const auto* list = std::any_cast<std::vector<std::any>>(&value))
        for (const auto& entry : *list)
            if (const auto id = asInt64(entry))
                out.push_back(*id);
    return out;
}
}  // namespace

LoginHandler& LoginHandler::instance() {
    static LoginHandler handler;
    return handler;
}

void LoginHandler::showLog(const std::string& text) const {
    shell::CommonUtility::setDebugLog(std::string(CLASSNAME) + " : " + text);
}

// Setting loadAssetComplete back to true makes the next update() with loaded assets fetch the
// configuration again. The player record in UserData is not touched here.
void LoginHandler::clearData() {
    isSignInScreen = processLoginFlow = processSignIn = false;
    loadAssetComplete = true;
    loginFailed = false;
    prevFBId = 0;
    customMessagePopupOpen = false;
    customMessagepopup.reset();
    loginFailMessagePopup.reset();
    loginComplete_ = false;
}

int LoginHandler::currentScene() const {
    const shell::BaseController* base = shell::BaseController::Instance();
    return base ? base->currSceneIndex() : -1;
}

// ---------------------------------------------------------------- the per-frame step

void LoginHandler::update() {
    const bool assetsIn = commonAssetsLoaded();
    // Despite its name, loadAssetComplete means the configuration fetch is still due. It is
    // lowered before the call, so later frames don't start a second fetch.
    if (loadAssetComplete && assetsIn) {
        loadAssetComplete = false;
        loadConfigJsonData();
    }
    // One flag is consumed per call. If both are up, processLoginFlow goes first and processSignIn
    // waits for a later frame. A processSignIn raised before the sign-in scene was requested stays
    // pending until isSignInScreen is true.
    if (processLoginFlow && assetsIn)
        processLoginFlow = false;
    else if (isSignInScreen && processSignIn && assetsIn)
        processSignIn = false;
    else
        return;
    // While offline, loginFailed stays up, so the popup comes at a later pass that finds the
    // network, unless a successful social sign-in lowers the flag first. The popup doesn't stop
    // the step: postLoginProcess runs either way.
    if (loginFailed && reachable()) {
        loginFailed = false;
        handleLoginFailure();
    }
    postLoginProcess(std::nullopt);
}

// Chooses the next step from the UserData record alone; data is used only when the sign-in scene
// is opened.
void LoginHandler::postLoginProcess(const std::optional<Dictionary>& data) {
    const shell::UserData& user = shell::UserData::instance();
    const int scene = currentScene();
    if (user.isFBLogin() && scene == GameConstants::SPLASH_SCENE)
        services().track({"Loading", std::to_string(user.appScopedFbUserID),
                          shell::DeviceData::instance().deviceID, "ServerConnectStart", ""});
    if (user.isLoggedIn()) {
        // A player who is logged in without the social login starts the flow only from the splash
        // or sign-in scene. In other scenes the call does nothing, whereas a social player starts
        // the flow from any scene.
        if (!user.isFBLogin() && scene != GameConstants::SPLASH_SCENE && scene != GameConstants::SIGNIN_SCENE)
            return;
        showLog("LoggedInUserData = " + RecordText::toString(user));
        LoginFlowUtil::instance().startLogin();
        return;
    }
    shell::BaseController::SwitchScene(GameConstants::SIGNIN_SCENE, data);
    // From here on update() reacts to processSignIn.
    isSignInScreen = true;
}

// ---------------------------------------------------------------- the configuration gate

void LoginHandler::proceedToLoginScreen(const std::optional<Dictionary>& /*data*/) {
    // Only raises the flag; the login itself starts in update(), which also checks that the assets
    // are in. The data argument is dropped, so a sign-in scene opened this way gets none.
    instance().processLoginFlow = true;
}

void LoginHandler::loadConfigJsonData() {
    services().log(std::string(CLASSNAME) +
                   " : the common assets are in; fetching the custom-message configuration");
    showLog("Version Code ==== " + std::to_string(shell::GameData::instance().bundleVersionCode));
    LoadJsonFromURL::loadJson(std::make_shared<JsonLoadedCallBack>());
}

// Loading alone doesn't open the gate: the login goes on through ProceedToLoginScrn, or through
// the OK button of the custom message.
void LoginHandler::JsonLoadedCallBack::JsonLoaded() {
    instance().showLog("JsonLoaded");
}
// A failed fetch doesn't block the player; the login goes on without the configuration.
void LoginHandler::JsonLoadedCallBack::JsonLoadFailed(const std::optional<Dictionary>& data) {
    proceedToLoginScreen(data);
}
void LoginHandler::JsonLoadedCallBack::ShowCustomMsgPopup() {
    instance().showCustomMessagePopup();
}
void LoginHandler::JsonLoadedCallBack::ProceedToLoginScrn(const std::optional<Dictionary>& data) {
    proceedToLoginScreen(data);
}

// OK is the one button here that lets the login go on. The other three only log, so
// processLoginFlow stays down after them.
void LoginHandler::CustomMsgPopupCallBack::onOkButClick() {
    proceedToLoginScreen(std::nullopt);
}
void LoginHandler::CustomMsgPopupCallBack::onSupportButClick() {
    instance().showLog("CustomMsgPopupCallBack : onSupportButClick");
}
void LoginHandler::CustomMsgPopupCallBack::onPlaystoreButClick() {
    instance().showLog("CustomMsgPopupCallBack : onPlaystoreButClick");
}
void LoginHandler::CustomMsgPopupCallBack::onLinkButClick() {
    instance().showLog("CustomMsgPopupCallBack : onLinkButClick");
}

// Nothing has to be resumed here, because update() already went on to postLoginProcess after
// showing this popup.
void LoginHandler::LoginFailurePopupCallBack::onOkButClick() {
    instance().showLog("LoginFailurePopupCallBack : onOkButClick");
}
void LoginHandler::LoginFailurePopupCallBack::onSupportButClick() {
    instance().showLog("LoginFailurePopupCallBack : onSupportButClick");
}
void LoginHandler::LoginFailurePopupCallBack::onPlaystoreButClick() {
    instance().showLog("LoginFailurePopupCallBack : onPlaystoreButClick");
}
void LoginHandler::LoginFailurePopupCallBack::onLinkButClick() {
    instance().showLog("LoginFailurePopupCallBack : onLinkButClick");
}

// Builds either popup from the loaded prefab, on the first popup layer or without a parent when
// there is no layer. A missing prefab is logged and gives null, so callers must expect an empty
// reference.
CustomMessagePopupScript* LoginHandler::makePopup(
    const std::string& type,
    std::shared_ptr<CustomMessagePopupScript::CustomMsgPopupCallBackInterface> callback) {
    shell::PopupLayer* layer = shell::PopupLayer::Instance();
    auto* popup = shell::PrefabInstantiator::Instance().getLoadedPrefab<CustomMessagePopupScript>(
        layer ? layer->layer1() : nullptr, false);
    if (!popup) {
        shell::CommonUtility::setErrorLog(std::string(CLASSNAME) + " : no " + type);
        return nullptr;
    }
    // The callback and type are set before the popup is shown, so its buttons have a receiver from
    // the start.
    popup->setData(std::move(callback), type);
    popup->showPopup();
    return popup;
}

void LoginHandler::showCustomMessagePopup() {
    customMessagepopup =
        makePopup(CustomMessagePopupScript::TYPE_CUSTOM_MESSAGE, std::make_shared<CustomMsgPopupCallBack>());
    trackUserSeesPreLoginPopup();
}

void LoginHandler::handleLoginFailure() {
    showLoginFailMessagePopup(FAILTYPE_FB);
}

void LoginHandler::showLoginFailMessagePopup(const std::string& failureType) {
    // The busy cursor is taken away first, whether or not the popup can be built.
    services().busyCursor(false);
    loginFailMessagePopup = makePopup(CustomMessagePopupScript::TYPE_LOGIN_FAILURE,
                                      std::make_shared<LoginFailurePopupCallBack>());
    // Only the social failure type is tracked, in any letter case; FAILTYPE_SOCKET shows the same
    // popup without a record.
    if (equalsIgnoreCase(failureType, FAILTYPE_FB))
        trackUserUnableToFBLoginPopup();
}

namespace {
// A tracking record before sign-in: the collector's "/cf" path.
void trackBeforeSignIn(const std::string& name, CustomMessageDetails::Text CustomMessageDetails::*image,
                       CustomMessageDetails::Text CustomMessageDetails::*action,
                       CustomMessageDetails::Text CustomMessageDetails::*redirect) {
    const auto& details = LoadJsonFromURL::customMessageDetails();
    const auto text = [&](auto member) {
        // With no configuration, or a field that is not set, the event carries an empty text
        // instead.
        return details ? ((*details).*member).value_or("") : std::string();
    };
    CommonLibrary::TrackingEvent event;
    event.st1 = text(image);
    event.st2 = text(action);
    event.st3 = text(redirect);
    event.name = name;
    if (const auto& track = LoginServices::instance().trackOnPath)
        track(event, "/cf");
}
}  // namespace

void LoginHandler::trackUserSeesPreLoginPopup() {
    trackBeforeSignIn("UserSeesPreLoginPopup", &CustomMessageDetails::msg_img_url,
                      &CustomMessageDetails::button_action, &CustomMessageDetails::redirect_url);
}

void LoginHandler::trackUserUnableToFBLoginPopup() {
    trackBeforeSignIn("UserUnableToFBLoginPopup", &CustomMessageDetails::lf_msg_img_url,
                      &CustomMessageDetails::lf_button_action, &CustomMessageDetails::lf_redirect_url);
}

void LoginHandler::closeFailurePopup() {
    // Both references may be empty, since makePopup can return null, hence the check before
    // isShown().
    for (auto* popup : {&customMessagepopup, &loginFailMessagePopup})
        if (CustomMessagePopupScript* p = popup->get(); p && p->isShown())
            p->HidePopupWithoutAnim();
}

// ---------------------------------------------------------------- sign-in paths

void LoginHandler::fbLogin() {
    // IsLoginComplete() must report false until the answer to this attempt arrives.
    loginComplete_ = false;
    if (hasSocialSdk()) {
        showLog("Logging in with FB");
        FacebookConnection::instance().login(this, FB_PERMISSIONS);
        return;
    }
    showLog("Logging in with Guest");
    guestLogin();
}

void LoginHandler::guestLogin() {
    loginComplete_ = false;
    // On Android the native login is only started here; loginComplete_ stays false until
    // guestLoginCallback runs. Every other platform, iOS included, signs in at once with
    // TESTER_EMAIL.
    if (runningPlatform() == engine::RunningPlatform::Android) {
        if (const auto& native = LoginServices::instance().loginAsGuest)
            native();
        return;
    }
    guestLoginCallback(TESTER_EMAIL, GUEST_LOCALE);
}

std::string LoginHandler::getTempName() {
    // The generator is seeded once per run. With 100 possible names, two guests can get the same
    // one, so the name can't serve as an identity.
    static std::mt19937 engine{std::random_device{}()};
    std::uniform_int_distribution<int> number(0, 99);
    return "Guest_" + std::to_string(number(engine));
}

void LoginHandler::guestLoginCallback(const std::optional<std::string>& email, const std::string& locale) {
    // The social session is ended and the old record cleared before the guest's fields are
    // written; clearing later would wipe them.
    FacebookConnection::instance().logout();
    shell::UserData& user = shell::UserData::instance();
    user.clearData();
    if (!email || email->empty()) {
        user.email = GUEST_EMAIL;
        user.firstName = getTempName();
    } else {
        user.email = *email;
        user.firstName = email->substr(0, email->find('@'));
    }
    user.locale = locale;
    user.loginChannel = GameConstants::LOGIN_CHANNEL_GUEST_PLAYSTORE;
    loginComplete_ = true;
    // Raised last, when the record is complete; update() then takes the player on.
    processSignIn = true;
}

// Handles three cases: no dictionary leaves the record as it is, an error entry marks the failure,
// and anything else replaces the record with the new profile. All three end by raising
// processSignIn.
void LoginHandler::fbLoginComplete(const std::optional<Dictionary>& dictionary) {
    if (dictionary) {
        if (auto error = dictionary->find(FBConstants::ERROR); error != dictionary->end()) {
            const std::string text = asText(error->second);
            // Outside the splash scene, a failure for lack of network restarts the socket and
            // stores the marker as the social id. Other errors only set loginFailed.
            if (currentScene() != GameConstants::SPLASH_SCENE &&
                (text == FacebookConnection::NO_INTERNET || !reachable())) {
                if (CommonLibrary::MessageHandler* dispatcher = CommonLibrary::MessageHandler::Instance())
                    dispatcher->disconnectAndReconnectSocket();
                shell::UserData::instance().appScopedFbUserID = kFbLoginMarker;
            }
            loginFailed = true;
        } else {
            // Treats a missing key and an empty value alike, so the fields below keep what
            // clearData left unless the profile really has a value.
            const auto field = [&](const char* key) -> const std::any* {
                auto it = dictionary->find(key);
                return it == dictionary->end() || !it->second.has_value() ? nullptr : &it->second;
            };
            const std::any* email = field(FBConstants::EMAIL);
            const std::string noted = email ? asText(*email) : std::string();
            loginFailed = false;
            // The table is left before the record is cleared, while it still describes the player
            // who sits there.
            sendToLobbyRequest();
            shell::UserData& user = shell::UserData::instance();
            user.clearData();
            user.playerID = -1;
            if (const std::any* id = field(FBConstants::ID)) {
                // An unreadable id is stored as 0, which also makes prevFBId 0.
                user.appScopedFbUserID = asInt64(*id).value_or(0);
                shell::GameData& data = shell::GameData::instance();
                // A new session id is made when an earlier sign-in stored a real id, or when
                // isChangeSessionID asks for it. With prevFBId at 0, a first sign-in as 123456
                // keeps the session; the next one finds 123456 above 10000 and renews it, even for
                // the same account.
                if (prevFBId > kFbLoginMarker || data.isChangeSessionID) {
                    data.isChangeSessionID = false;
                    LoginFlowUtil::instance().generateNewSessionID();
                }
                // Updated only after the check above, which needs the id of the previous sign-in.
                prevFBId = user.appScopedFbUserID;
            }
            // Every platform other than Android gets the iOS channel.
            user.loginChannel = runningPlatform() == engine::RunningPlatform::Android
                                    ? GameConstants::LOGIN_CHANNEL_FB_PLAYSTORE
                                    : GameConstants::LOGIN_CHANNEL_FB_IOS;
            user.email = noted;
            if (const std::any* v = field(FBConstants::FIRST_NAME))
                user.firstName = asText(*v);
            if (const std::any* v = field(FBConstants::LAST_NAME))
                user.lastName = asText(*v);
            if (const std::any* v = field(FBConstants::GENDER))
                user.gender = asText(*v);
            if (const std::any* v = field(FBConstants::LINK))
                user.link = asText(*v);
            if (const std::any* v = field(FBConstants::TIMEZONE))
                user.timezone = asDouble(*v);
            if (const std::any* v = field(FBConstants::APP_REQUESTS))
                user.requestedUsers = asIdList(*v);
            if (const std::any* v = field(FBConstants::BUSINESS_TOKEN))
                user.fbBusinessToken = asText(*v);
        }
    }
    // Complete means that an answer arrived, not that it was a success; loginFailed tells the two
    // apart.
    loginComplete_ = true;
    processSignIn = true;
}

void LoginHandler::logoutUser(const std::optional<Dictionary>& data, bool fbLogout) {
    loginComplete_ = false;
    // Leaving the table and ending the social session happen only on request; the record is
    // cleared in both cases.
    if (fbLogout) {
        sendToLobbyRequest();
        FacebookConnection::instance().logout();
    }
    shell::UserData::instance().clearData();
    // Runs after the clearing, so the decision rests on the emptied record. The data is handed on
    // to the sign-in scene if that is where it leads.
    postLoginProcess(data);
}

void LoginHandler::sendToLobbyRequest() {
    const shell::BaseController* base = shell::BaseController::Instance();
    // Outside a game scene, or without a controller, there is no table to leave, so callers may
    // call this from any scene.
    if (!base || !base->isInGameScene())
        return;
    if (const auto& leave = LoginServices::instance().leaveTable)
        leave();
}

}  // namespace login
