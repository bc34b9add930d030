/*
 * Runs the login over the socket, from reconnecting to opening the first scene. Once the socket is
 * up, three exchanges follow in order, each started by the answer to the one before: user id,
 * handshake, main lobby. Other messages that arrive in between are shown through the controller or
 * stored in GameData, and the main lobby response reads the stored table and lobby messages to
 * choose the scene. The running flag and the dispatcher's login-flow flag are both lowered when
 * the lobby response or a fatal login error ends the flow. Clock, dispatcher, controller and most
 * services are looked up at use and may be absent.
 */
#include "login/flow/LoginFlowUtil.h"

#include <charconv>
#include <memory>

#include "engine/AmountMath.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "login/LoginServices.h"
#include "login/flow/DeviceConstants.h"
#include "login/flow/LoginHandler.h"
#include "messages/MessageReader.h"
#include "messages/common/CommonMessage/ChangeLobbyMessage.h"
#include "messages/common/CommonMessage/ClaimNoLimitBonusResponse.h"
#include "messages/common/CommonMessage/CurrentTableInfo.h"
#include "messages/common/CommonMessage/DownTimePage.h"
#include "messages/common/CommonMessage/ErrorDet.h"
#include "messages/common/CommonMessage/GetUserIDRequest.h"
#include "messages/common/CommonMessage/HandShake.h"
#include "messages/common/CommonMessage/HandShakeResponse.h"
#include "messages/common/CommonMessage/LimitFBDetails.h"
#include "messages/common/CommonMessage/MegaBonusDetails.h"
#include "messages/common/CommonMessage/MegaBonusNotifDetails.h"
#include "messages/common/CommonMessage/MobileVerificationOTPConfig.h"
#include "messages/common/CommonMessage/MobileVerificationPopup.h"
#include "messages/common/CommonMessage/MobileVerificationResponse.h"
#include "messages/common/CommonMessage/PredefinedMsgResponse.h"
#include "messages/common/CommonMessage/ReturningBonusResponse.h"
#include "messages/common/CommonMessage/RummyHSCondList.h"
#include "messages/common/CommonMessage/UserIDResponse.h"
#include "messages/common/CommonMessage/VersionUpdateResponse.h"
#include "messages/common/CommonMessage/XJMainLobbyRequest.h"
#include "messages/common/CommonMessage/XJMainLobbyResponse.h"
#include "shell/assets/GameLoader.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/controller/ParentController.h"
#include "shell/controller/SceneViews.h"
#include "shell/roles/PaymentUtils.h"
#include "shell/state/DeviceData.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/state/NameConstants.h"
#include "shell/state/UserData.h"
#include "shell/util/CommonUtility.h"
#include "shell/util/GamePlayConstants.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/LocalStorageUtility.h"
#include "transport/MessageHandler.h"
#include "transport/PayloadMask.h"

namespace login {

namespace {
namespace CM = CommonMessage;
using shell::GameConstants;
using LS = shell::LocalStorageUtility;

shell::ControllerServices& services() {
    return shell::ControllerServices::instance();
}

CommonLibrary::MessageHandler* dispatcher() {
    return CommonLibrary::MessageHandler::Instance();
}

// Without a dispatcher the message is dropped and the caller is not told.
void send(CommonLibrary::AbstractMessage& message) {
    if (CommonLibrary::MessageHandler* d = dispatcher())
        d->sendMessage(message);
}

void setConnectingMessage(const char* text) {
    if (shell::ParentController* controller = shell::ParentController::Instance())
        controller->setConnectingMsgToDisplay(text);
}

void switchScene(int16_t scene, std::optional<shell::CommonData::Dictionary> data = std::nullopt) {
    shell::BaseController::SwitchScene(scene, std::move(data));
}

// A decimal 32-bit integer filling the whole text, or none.
std::optional<int32_t> parseInt32(const std::string& text) {
    // from_chars skips no spaces and takes no plus sign, so "42" gives 42, while "", " 42", "42x"
    // and "2147483648" (one above the largest value) all give none.
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool isRummyEditionApp(const std::string& id) {
    return id == GameConstants::QZ_PACKAGE_ANDROID || id == GameConstants::QZ_PACKAGE_IOS;
}

// Without a platform service this reads as Other, which makes handleUserIDResponse skip the
// attribution start.
engine::RunningPlatform runningPlatform() {
    const engine::Platform* platform = services().platform;
    return platform ? platform->platform() : engine::RunningPlatform::Other;
}

// Loads a game's bundles and runs onLoaded once the loader reports them loaded; other statuses
// leave the client where it is (the loader reports failures itself).
void loadGameAssets(int32_t gameId, std::function<void()> onLoaded) {
    constexpr int32_t kLoaded = static_cast<int32_t>(shell::GameLoaderConstants::LoadStatus::k_eLoaded);
    // When this hook is set it replaces the loader completely; the GameLoader below is not
    // consulted.
    if (services().loadGameAssetsAsync) {
        services().loadGameAssetsAsync(gameId, [onLoaded](int32_t, int32_t status) {
            if (status == kLoaded)
                onLoaded();
        });
        return;
    }
    // Without a loader onLoaded never runs, so the scene switch waiting in it does not happen.
    shell::GameLoader* loader = shell::GameLoader::Instance();
    if (!loader)
        return;
    auto started = loader->loadGameAssetsAsync(
        gameId,
        [onLoaded](shell::GameLoaderConstants::GameAssetCategory, shell::GameLoaderConstants::LoadStatus s) {
            if (static_cast<int32_t>(s) == kLoaded)
                onLoaded();
        });
    // Covers a load that could not be started at all; failures after the start reach the callback
    // as a status and are ignored there.
    if (!started)
        shell::CommonUtility::setErrorLog(std::string(LoginFlowUtil::CLASSNAME) + " : " + started.error());
}

// Returns a shared pointer so that a caller can adjust the message and then hand the same object
// on, as handleMegaBonusDetails and handleLoginError do.
template <class T>
std::shared_ptr<T> decode(CommonLibrary::Frame& frame, const engine::Clock& clock) {
    return std::make_shared<T>(CommonLibrary::MessageReader::getMessage<T>(frame, clock));
}

// Stored messages are fetched again by their type through getSocketMessage, which is how a message
// received early in the login influences a later step. Use plain decode when the message must be
// changed before it is stored.
template <class T>
std::shared_ptr<T> decodeAndStore(CommonLibrary::Frame& frame, const engine::Clock& clock) {
    auto message = decode<T>(frame, clock);
    shell::GameData::instance().setSocketMessage(message);
    return message;
}
}  // namespace

LoginFlowUtil& LoginFlowUtil::instance() {
    static LoginFlowUtil flow;
    return flow;
}

void LoginFlowUtil::showLog(const std::string& text) const {
    shell::CommonUtility::setDebugLog(std::string(CLASSNAME) + " : " + text);
}

// Falls back to a static clock when there is no base controller, so the returned reference stays
// valid. The fallback is const and is not advanced here, so time-based values are then computed
// from a fixed moment.
const engine::Clock& LoginFlowUtil::clock() const {
    static const engine::ManualClock still;
    const shell::BaseController* base = shell::BaseController::Instance();
    if (!base)
        return still;
    return base->engine().clock();
}

// ---------------------------------------------------------------- starting

void LoginFlowUtil::startLogin() {
    showLog(std::string("startLogin : this.runningLoginFlow = ") + (runningLoginFlow_ ? "True" : "False"));
    // The flag is raised in onSocketConnect, not here. From then until the flow ends, another
    // start returns at once and leaves the socket and the stored messages alone.
    if (runningLoginFlow_)
        return;
    LoginHandler::instance().closeFailurePopup();
    setConnectingMessage(shell::GamePlayConstants::CONNECTING_TO_SERVER_MESSAGE);
    shell::GameData& data = shell::GameData::instance();
    data.isComingFromGS = false;
    // A table or lobby message left from an earlier session would otherwise steer
    // processXJMainLobbyResponse to the wrong scene. Clearing comes before the reconnect so that
    // nothing from the new connection is wiped.
    data.clearAllSocketMessages();
    if (CommonLibrary::MessageHandler* d = dispatcher()) {
        // Set before the reconnect so that the dispatcher is already in login mode when the new
        // connection comes up.
        d->setLoginFlow(true);
        d->disconnectAndReconnectSocket();
    }
    if (shell::ParentController* controller = shell::ParentController::Instance())
        controller->clearPredefinedChatData();
}

// The id is made first because both the user id request and the handshake read it from GameData.
void LoginFlowUtil::startLoginWithNewSession() {
    shell::GameData::instance().firstTimeLogin = true;
    generateNewSessionID();
    startLogin();
}

void LoginFlowUtil::generateNewSessionID() {
    shell::GameData& data = shell::GameData::instance();
    // With no generator set the session keeps its old id, and tracking is then given that same id
    // again.
    if (const auto& generate = LoginServices::instance().generateSessionID)
        data.sessionId = generate();
    if (services().setTrackingSessionId)
        services().setTrackingSessionId(data.sessionId);
    data.firstTimeLogin = true;
}

// Entry point once the socket is up. The connection type is refreshed and old popups are removed
// before the first request goes out.
void LoginFlowUtil::onSocketConnect() {
    setConnectingMessage(shell::GamePlayConstants::VALIDATING_YOUR_LOGIN);
    if (const auto& refresh = LoginServices::instance().setConnectionType)
        refresh();
    services().busyCursor(true);
    runningLoginFlow_ = true;
    if (CommonLibrary::MessageHandler* d = dispatcher())
        d->setLoginFlow(true);
    shell::GamePlayUtils::instance().removeAllPopups();
    sendUserIDRequest();
}

// ---------------------------------------------------------------- the three exchanges

std::string LoginFlowUtil::fallbackId(const std::string& id) {
    // Gives an id of exactly kFallbackIdLength characters: a longer one keeps its beginning, a
    // shorter one is padded on the left. An id three characters short gets "000" in front, and an
    // empty one becomes all zeros.
    if (id.size() >= kFallbackIdLength)
        return id.substr(0, kFallbackIdLength);
    return std::string(kFallbackIdLength - id.size(), '0') + id;
}

// Collects the request from GameData, UserData, DeviceData and the stored preferences without
// changing any of them; a substituted device id goes into the request only and is not written back
// to DeviceData.
CM::GetUserIDRequest LoginFlowUtil::buildUserIDRequest() {
    const shell::GameData& data = shell::GameData::instance();
    const shell::UserData& user = shell::UserData::instance();
    const shell::DeviceData& device = shell::DeviceData::instance();
    const std::string sessionId = data.sessionId;
    std::string deviceId = device.deviceID;
    // The device record holds the types as text; an empty or unreadable one is sent as 0.
    int32_t idType = parseInt32(device.deviceIDType).value_or(0);
    const int32_t idType1 = parseInt32(device.deviceIDType1).value_or(0);
    // The id and its type must change together, so that the server is told what kind of id it
    // gets. The advertising id is preferred, and the session id is the last resort.
    if (deviceId.empty()) {
        if (!device.adID.empty()) {
            deviceId = fallbackId(device.adID);
            idType = DeviceConstants::ADVERTISEMENT_ID_TYPE;
        } else {
            deviceId = fallbackId(data.sessionId);
            idType = DeviceConstants::SESSION_ID_TYPE;
        }
    }
    const bool rummyEdition = isRummyEditionApp(data.app.packageIdentifier);
    const engine::Prefs* prefs = LS::attached();

    CM::GetUserIDRequest request;
    request.playerID = user.playerID;
    request.email = user.email;
    request.name = user.firstName;
    request.fbUid = user.appScopedFbUserID;
    request.deviceId = deviceId;
    request.idType = idType;
    request.deviceId1 = device.deviceID1;
    request.idType1 = idType1;
    request.loginChannel = user.loginChannel;
    request.sessionId = sessionId;
    request.versionNo = data.app.appVersion;
    request.appType = rummyEdition ? 2 : 1;
    request.acqGame = rummyEdition ? 2 : 0;
    request.skinId = shell::GamePlayConstants::SKIN_GP;
    request.fbBusinessToken = user.fbBusinessToken;
    // Without attached storage the key goes out as an empty string.
    request.regKey = prefs ? prefs->getString("GCMTOKEN") : std::string();
    return request;
}

void LoginFlowUtil::sendUserIDRequest() {
    services().busyCursor(true);
    CM::GetUserIDRequest request = buildUserIDRequest();
    send(request);
}

// Takes over the player's identity, starts attribution and the heartbeat, and sends the handshake.
// The player id must be stored here, since initPurchase later builds its storage key from it.
void LoginFlowUtil::handleUserIDResponse(CommonLibrary::Frame& frame) {
    auto response = decodeAndStore<CM::UserIDResponse>(frame, clock());
    shell::UserData& user = shell::UserData::instance();
    shell::GameData& data = shell::GameData::instance();
    user.playerID = response->playerID;
    user.firstName = response->name.value_or("");

    const LoginServices& login = LoginServices::instance();
    // The two stores need different application and device ids: Android sends the package
    // identifier with the Android id, iOS the Apple id with the general device id. Other platforms
    // start no attribution.
    if (login.initAttribution) {
        const shell::DeviceData& device = shell::DeviceData::instance();
        switch (runningPlatform()) {
            case engine::RunningPlatform::Android:
                login.initAttribution(data.app.packageIdentifier, GameConstants::AFAppID,
                                      GameConstants::AFCurrency, device.androidID);
                break;
            case engine::RunningPlatform::IOS:
                login.initAttribution(GameConstants::APPLE_ID, GameConstants::AFAppID,
                                      GameConstants::AFCurrency, device.deviceID);
                break;
            case engine::RunningPlatform::Other:
                break;
        }
    }
    if (CommonLibrary::MessageHandler* d = dispatcher())
        d->startHeartBeat();
    data.bonusInfo = response->bonusInfo;
    // Outside the install day the login count in UserData is left as it was, and attribution hears
    // nothing of this login.
    if (response->isInstallDay) {
        user.loginCount = response->loginCnt;
        if (login.trackAttributionLogin)
            login.trackAttributionLogin(response->loginCnt);
    }
    data.isNewUser = response->firstUser;
    sendHandShake();
    LS::storeLocally(shell::NameConstants::LOGIN_FBBONUS, int32_t{0});
    // Keeps only the low 32 bits of the amount, read as a signed number: 500 stays 500, 4294967301
    // becomes 5, and 2147483648 becomes negative.
    LS::storeLocally(
        shell::NameConstants::LOGIN_FBBONUS,
        static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(response->fbBonusChips))));
    if (CommonLibrary::MessageHandler* d = dispatcher())
        d->TrackSocketConnectCount(true, true);
}

// Uses the session id that GameData holds at this moment, the same source as the user id request,
// so both carry one id as long as no new session is generated between them.
CM::HandShake LoginFlowUtil::buildHandShake() {
    CM::HandShake handShake;
    handShake.serviceID = 1;
    handShake.fbUid = shell::UserData::instance().appScopedFbUserID;
    handShake.recon = false;
    handShake.gameId = 1;
    handShake.sessionId = shell::GameData::instance().sessionId;
    handShake.deviceId = shell::DeviceData::instance().deviceID;
    handShake.appType = 1;
    return handShake;
}

void LoginFlowUtil::sendHandShake() {
    services().busyCursor(true);
    CM::HandShake handShake = buildHandShake();
    send(handShake);
}

// Third and last request of the flow; its answer leads to processXJMainLobbyResponse, which opens
// a scene.
void LoginFlowUtil::sendXJMainLobbyRequest() {
    services().busyCursor(true);
    CM::XJMainLobbyRequest request = shell::GameData::instance().getXjMainLobbyRequest(0);
    send(request);
}

// ---------------------------------------------------------------- the login-time switch

void LoginFlowUtil::receivedMessage(CommonLibrary::Frame& frame) {
    // The payload is masked before it is logged, because login frames carry the player's details.
    showLog("receivedMessage() : " + CommonLibrary::PayloadMask::mask(frame.message()));
    const engine::Clock& now = clock();
    shell::GameData& data = shell::GameData::instance();
    shell::ParentController* controller = shell::ParentController::Instance();
    switch (frame.classID) {
        case CM::UserIDResponse::CLASS_ID:
            handleUserIDResponse(frame);
            break;
        // The response is not decoded; its arrival alone triggers the lobby request.
        case CM::HandShakeResponse::CLASS_ID:
            sendXJMainLobbyRequest();
            break;
        case CM::XJMainLobbyResponse::CLASS_ID: {
            auto response = decode<CM::XJMainLobbyResponse>(frame, now);
            // Turns the received offset into a point in local time: 60000 arriving when the clock
            // reads 1000000 becomes 1060000. This happens before the response is stored, so later
            // readers see the point in time.
            response->lastbonustime =
                engine::AmountMath::add(response->lastbonustime, now.localMillisSince0001());
            data.isDropDownEnabled = response->storedropdown;
            data.isNewStoreSkin = response->storeSkin;
            // Must be set before processXJMainLobbyResponse, because cancleAllMegaBonusNotif reads
            // it at the end of that call.
            data.isMegaBonusEnabled = response->megaBonusEnabled;
            processXJMainLobbyResponse(*response);
            break;
        }
        // This message and the version update below are passed to the controller and not stored,
        // so without a controller they are lost. Neither case lowers the running flag itself.
        case CM::DownTimePage::CLASS_ID: {
            auto page = decode<CM::DownTimePage>(frame, now);
            if (controller)
                controller->Downtime(*page);
            break;
        }
        case CM::VersionUpdateResponse::CLASS_ID: {
            auto update = decode<CM::VersionUpdateResponse>(frame, now);
            if (controller)
                controller->VersionUpdate(*update);
            break;
        }
        case CM::ErrorDet::CLASS_ID:
            handleLoginError(frame);
            break;
        case CM::ReturningBonusResponse::CLASS_ID: {
            auto bonus = decode<CM::ReturningBonusResponse>(frame, now);
            showLog("ReturningBonusResponse received");
            // Kept in a field of its own rather than among the socket messages; resetting the
            // stored flag marks the popup for this new bonus as not yet shown.
            data.returningBonusResponse = *bonus;
            LS::storeLocally(shell::NameConstants::RETURNING_BONUS_POPUP_SHOWN, false);
            break;
        }
        case CM::MegaBonusDetails::CLASS_ID:
            handleMegaBonusDetails(frame);
            break;
        case CM::MegaBonusNotifDetails::CLASS_ID: {
            auto details = decodeAndStore<CM::MegaBonusNotifDetails>(frame, now);
            // The bonus details and their notification settings can arrive in either order. The
            // controller needs both, so whichever comes second passes the settings on: here, or at
            // the end of handleMegaBonusDetails.
            if (controller && data.getSocketMessage<CM::MegaBonusDetails>())
                controller->setMegaBonusNotifications(*details);
            break;
        }
        case CM::MobileVerificationPopup::CLASS_ID: {
            auto popup = decodeAndStore<CM::MobileVerificationPopup>(frame, now);
            if (controller)
                controller->showNumberChangePopUp(*popup);
            break;
        }
        case CM::MobileVerificationOTPConfig::CLASS_ID: {
            auto config = decodeAndStore<CM::MobileVerificationOTPConfig>(frame, now);
            if (controller)
                controller->showOtpPopup(*config);
            break;
        }
        case CM::MobileVerificationResponse::CLASS_ID: {
            auto response = decodeAndStore<CM::MobileVerificationResponse>(frame, now);
            if (controller)
                controller->showMobileVerificationBonusPopup(*response);
            break;
        }
        // Only stored here; processXJMainLobbyResponse uses it to return the player to a table, so
        // it has to arrive before the lobby response to have an effect. ChangeLobbyMessage below
        // works the same way.
        case CM::CurrentTableInfo::CLASS_ID:
            decodeAndStore<CM::CurrentTableInfo>(frame, now);
            break;
        case CM::PredefinedMsgResponse::CLASS_ID:
            decodeAndStore<CM::PredefinedMsgResponse>(frame, now);
            break;
        case CM::ClaimNoLimitBonusResponse::CLASS_ID:
            decodeAndStore<CM::ClaimNoLimitBonusResponse>(frame, now);
            break;
        case CM::RummyHSCondList::CLASS_ID:
            decodeAndStore<CM::RummyHSCondList>(frame, now);
            break;
        case CM::LimitFBDetails::CLASS_ID:
            decodeAndStore<CM::LimitFBDetails>(frame, now);
            break;
        case CM::ChangeLobbyMessage::CLASS_ID:
            decodeAndStore<CM::ChangeLobbyMessage>(frame, now);
            break;
        // Messages that play no part in the login are ignored without being decoded.
        default:
            break;
    }
}

void LoginFlowUtil::handleLoginError(CommonLibrary::Frame& frame) {
    auto error = decode<CM::ErrorDet>(frame, clock());
    // Only code 1 ends the login; with other codes the flow stays running and nothing is shown
    // from here.
    if (error->errorCode != 1)
        return;
    const shell::UserData& user = shell::UserData::instance();
    // Gathered before logoutUser is called, while UserData still describes the player who failed
    // to log in. The error is stored under its class id written as text, and the shared pointer
    // keeps it alive for whoever reads the data later.
    shell::CommonData::Dictionary data{
        {std::to_string(CM::ErrorDet::CLASS_ID), std::shared_ptr<const CM::ErrorDet>(error)},
        {shell::GamePlayConstants::NFBID, user.appScopedFbUserID},
        {shell::GamePlayConstants::NFBNAME, user.firstName},
    };
    LoginHandler::instance().logoutUser(std::move(data), true);
    if (CommonLibrary::MessageHandler* d = dispatcher())
        d->setLoginFlow(false);
    // Lets a later startLogin through; with the flag still up it would return at once.
    runningLoginFlow_ = false;
}

void LoginFlowUtil::handleMegaBonusDetails(CommonLibrary::Frame& frame) {
    shell::GameData& data = shell::GameData::instance();
    auto details = decode<CM::MegaBonusDetails>(frame, clock());
    // The remaining time is saved before the next line turns it into an end time. For example,
    // 3600000 received at clock 1000000 is kept as 3600000 here, while the message is stored with
    // 4600000.
    data.megaBonusOriginalTimeLeft = details->timeLeft;
    details->timeLeft = engine::AmountMath::add(details->timeLeft, clock().localMillisSince0001());
    data.setSocketMessage(details);
    shell::ParentController* controller = shell::ParentController::Instance();
    if (controller)
        controller->megaBonusDetailsHandler(*details);
    using NC = shell::NameConstants;
    // A new bonus starts its bookkeeping afresh, so the first-game step below and the
    // notifications can happen again for it. A bonus already known resets only the flag for its
    // info display.
    if (details->isNew) {
        for (const char* key :
             {NC::IS_MEGA_1ST_GAME_PLAYED, NC::IS_MEGA_BONUS_START_NOTIF_SCHEDULED,
              NC::IS_MEGA_BONUS_1HOUR_LEFT_NOTIF_SCHEDULED, NC::IS_MEGA_BONUS_COLLECT_NOTIF_SCHEDULED})
            LS::storeLocally(key, false);
    } else {
        LS::storeLocally(NC::IS_MEGA_BONUS_NEW_INFO_SHOWN, false);
    }
    // Runs once per bonus, at the first counted game: the reminder to play is no longer needed, so
    // it is cancelled and the cancellation tracked. The stored flag stops a repeat when the
    // details arrive again. A message that is both new and at count 1 still gets here, because the
    // flag was cleared just above.
    if (details->currentGCount == 1 && !LS::getBooleanValue(NC::IS_MEGA_1ST_GAME_PLAYED)) {
        LS::storeLocally(NC::IS_MEGA_1ST_GAME_PLAYED, true);
        services().track({"ClientNotifications", "C_ReminderNoPlayMB", clock().localNoticeText(),
                          "NotificationCancelled", ""});
        if (shell::SceneViews* views = services().views)
            views->cancelMegaBonusReminder(GameConstants::MegaBonus_IntroNoti);
    }
    if (auto notif = data.getSocketMessage<CM::MegaBonusNotifDetails>(); notif && controller)
        controller->setMegaBonusNotifications(*notif);
}

// ---------------------------------------------------------------- routing

void LoginFlowUtil::processXJMainLobbyResponse(const CM::XJMainLobbyResponse& response) {
    shell::GameData& data = shell::GameData::instance();
    data.setSocketMessage(response);
    if (CommonLibrary::MessageHandler* d = dispatcher())
        d->setLoginFlow(false);
    const auto table = data.getSocketMessage<CM::CurrentTableInfo>();
    const auto lobby = data.getSocketMessage<CM::ChangeLobbyMessage>();
    if (table && table->tableId > 0)
        rejoinTable(table->gid);
    else if (lobby)
        openGameLobby(lobby->gid);
    else
        switchScene(GameConstants::MAIN_LOBBY_SCENE);
    // Lowered after the routing has been started, though a scene that waits for its bundles may
    // open only later.
    runningLoginFlow_ = false;
    cancleAllMegaBonusNotif();
    // After every login, whatever scene it opens: a purchase left unconfirmed by a crash or a
    // lost connection reaches the server again.
    initPurchase();
}

void LoginFlowUtil::rejoinTable(int32_t gid) {
    // Indexed by game id, so the range check below must match its length. Entry 0 is a filler that
    // the check keeps from being used, and games 3 and 4 share the poker scene.
    static constexpr int16_t kTableScenes[] = {0,
                                               GameConstants::QXT_GAME_SCENE,
                                               GameConstants::QZ_GAME_SCENE,
                                               GameConstants::POKER_GAME_SCENE,
                                               GameConstants::POKER_GAME_SCENE,
                                               GameConstants::TWENTYNINE_GAME_SCENE};
    if (gid < 1 || gid > 5) {
        // A table of a game this client does not know: the main lobby, rather than staying put.
        showLog("processXJMainLobbyResponse : table of unknown game " + std::to_string(gid) + "; main lobby");
        switchScene(GameConstants::MAIN_LOBBY_SCENE);
        return;
    }
    const shell::CommonData::Dictionary sceneData{{shell::GamePlayConstants::SEND_SETUP, true}};
    // Sent before the bundles are loaded, whereas openGameLobby sends it after its scene switch.
    shell::GamePlayUtils::instance().sendAccountDetails(gid);
    const int16_t scene = kTableScenes[gid];
    // Games up to the poker id need their bundles first; the later ones switch at once. The
    // callback holds copies of scene and data, since it may run after this method has returned.
    if (gid <= GameConstants::POKER_GAME_ID)
        loadGameAssets(gid, [scene, sceneData] { switchScene(scene, sceneData); });
    else
        switchScene(scene, sceneData);
}

void LoginFlowUtil::openGameLobby(int32_t gid) {
    // The lobby's game id is not always the id its bundles go by, so each route carries both: 21
    // loads the bundles of game 1, and 22 those of game 2.
    struct Route {
        int32_t gid, assets;
        int16_t scene;
    };
    static constexpr Route kRoutes[] = {{2, 2, GameConstants::QZ_LOBBY_SCENE},
                                        {21, 1, GameConstants::QXT_LOBBY_SCENE},
                                        {22, 2, GameConstants::QZ_LOBBY_SCENE},
                                        {23, 3, GameConstants::POKER_LOBBY_SCENE}};
    for (const Route& route : kRoutes) {
        if (route.gid != gid)
            continue;
        loadGameAssets(route.assets, [route] {
            services().busyCursor(true);
            switchScene(route.scene);
            // Uses the bundle's id rather than the lobby's, so lobby 23 asks for the account
            // details of game 3.
            shell::GamePlayUtils::instance().sendAccountDetails(route.assets);
        });
        // Returns once the load is started; the main lobby below is for ids without a route, not
        // for a load that fails.
        return;
    }
    switchScene(GameConstants::MAIN_LOBBY_SCENE);
}

void LoginFlowUtil::initPurchase() {
    // The key contains the player id, so a purchase left by one player is not picked up under
    // another on the same device.
    const std::string key =
        shell::PaymentUtils::playerKey(shell::PaymentUtils::PRODUCT_ID, shell::UserData::instance().playerID);
    const std::string productId = LS::getStringValue(key);
    showLog("initPurchase : productIDName = " + key + " : productId = " + productId);
    shell::PaymentUtils* payment = services().payment;
    // An order sent on the old connection gets no answer.
    if (payment)
        payment->orderEnded();
    bool single = false;
    if (!productId.empty()) {
        if (const auto id = parseInt32(productId)) {
            showLog("initPurchase : prodId = " + std::to_string(*id));
            if (const auto& registerOne = LoginServices::instance().initializeStorePurchasingSingle)
                registerOne(*id);
            // A readable id means only this product is registered, and the full InitPurchasing
            // below is skipped.
            single = true;
        } else {
            // Not a product id: nothing can be recovered from it, so it goes.
            showLog("initPurchase : unreadable product id cleared");
            // After an unreadable value such as "12x" is cleared, the full InitPurchasing still
            // runs, because single stays false.
            LS::clearData(key);
        }
    }
    // Checked only here, so the registration hook and the clearing above also work without a
    // payment service.
    if (!payment)
        return;
    // Initialisation comes before resuming, so the store has been asked to start by the time
    // pending purchases are handed over.
    if (!single)
        payment->InitPurchasing();
    // A service started before this login has handed its purchases over already, on a
    // connection that may be gone.
    payment->resumePendingPurchases();
}

void LoginFlowUtil::cancleAllMegaBonusNotif() {
    // Reminders stay scheduled while the server keeps the bonus enabled; once it is switched off,
    // all three kinds are withdrawn so that none announces a bonus that is no longer offered.
    if (shell::GameData::instance().isMegaBonusEnabled)
        return;
    if (shell::SceneViews* views = services().views)
        for (int32_t kind : {GameConstants::MegaBonus_1Hour, GameConstants::MegaBonus_IntroNoti,
                             GameConstants::MegaBonus_Collect})
            views->cancelMegaBonusReminder(kind);
}

}  // namespace login
