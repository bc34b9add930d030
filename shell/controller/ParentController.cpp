/*
 * Runs the behaviour that scenes share: the mega bonus countdown, store and payment popups,
 * contextual deals, invites, and the move from one game to another. Server messages arrive through
 * the handler methods, which update GameData or local storage and then drive the views, payment
 * and tracking reached through ControllerServices; requests leave through send. Missing views or
 * payment make the matching step do nothing. Deal state lives in local storage rather than in
 * fields, so the deal methods work out the time left from the stored receipt time on each call.
 * baseStart must load the bonus details before baseUpdate can count them down.
 */
#include "shell/controller/ParentController.h"

#include "shell/game/GameModule.h"
#include "shell/game/GameRegistry.h"

#include <charconv>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "engine/AmountMath.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/DealContextConfig.h"
#include "messages/common/CommonMessage/DealList.h"
#include "messages/common/CommonMessage/DownTimePage.h"
#include "messages/common/CommonMessage/EarnChipsRequest.h"
#include "messages/common/CommonMessage/EarnChipsResponse.h"
#include "messages/common/CommonMessage/GetAllTemplateResponse.h"
#include "messages/common/CommonMessage/InviteBounsResponse.h"
#include "messages/common/CommonMessage/LimitFBDetails.h"
#include "messages/common/CommonMessage/LobbyItemList.h"
#include "messages/common/CommonMessage/MegaBonusDetails.h"
#include "messages/common/CommonMessage/MegaBonusNotifDetails.h"
#include "messages/common/CommonMessage/NLBootResponse.h"
#include "messages/common/CommonMessage/PaymentCompleteResponse.h"
#include "messages/common/CommonMessage/PaymentInitResponse.h"
#include "messages/common/CommonMessage/PaymentShopRequest.h"
#include "messages/common/CommonMessage/PaymentShopResponse.h"
#include "messages/common/CommonMessage/PredefinedMsgRequest.h"
#include "messages/common/CommonMessage/PredefinedMsgResponse.h"
#include "messages/common/CommonMessage/PromotionalStoreMessage.h"
#include "messages/common/CommonMessage/TemplateDetailResponse.h"
#include "messages/common/CommonMessage/TournamentResponse.h"
#include "messages/common/CommonMessage/VerifyCode.h"
#include "messages/common/CommonMessage/VerifyCodeResponse.h"
#include "messages/common/CommonMessage/VersionUpdateResponse.h"
#include "messages/common/CommonMessage/XJMainLobbyResponse.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/controller/SceneViews.h"
#include "shell/roles/PaymentUtils.h"
#include "shell/roles/WidgetRoles.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/state/NameConstants.h"
#include "shell/state/UserData.h"
#include "shell/util/CommonUtility.h"
#include "shell/util/ConversionUtility.h"
#include "shell/util/GamePlayConstants.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/LocalStorageUtility.h"
#include "transport/MessageHandler.h"

namespace shell {

namespace {

using CommonLibrary::TrackingEvent;
using LS = LocalStorageUtility;

// Fetched afresh on each use, so a hook replaced or reset at run time takes effect at the next
// call.
ControllerServices& services() {
    return ControllerServices::instance();
}

// Each is called only when the subsystem behind it is there.
template <class F>
void withViews(F&& f) {
    if (SceneViews* v = services().views)
        f(*v);
}
template <class F>
void withPayment(F&& f) {
    if (PaymentUtils* p = services().payment)
        f(*p);
}

// A per-player key of the store: the player id followed by the name.
std::string storeKey(const char* name) {
    // For player 42 and the name "X" the key is "42X", which keeps the store choices of two
    // players on one device apart.
    return std::to_string(UserData::instance().playerID) + name;
}

// std::to_chars gives the shortest text that reads back as the same float and ignores the locale,
// so 99.5f becomes "99.5" with a point everywhere. It writes no terminator, hence the string is
// built from the start and result.ptr.
std::string decimal(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string socialFlag() {
    return UserData::instance().isFBLogin() ? "1" : "0";
}

// The empty string means that no account details have arrived yet, which tracking can tell apart
// from a balance of "0".
std::string chipsText() {
    if (auto account = GameData::instance().getSocketMessage<CommonMessage::AccountDetailResponse>())
        return std::to_string(account->chipsStck);
    return "";
}

// The one scheduler key for the deal's expiry. Scheduling and cancelling must use the same key, or
// showStoredContextualDeal would leave the earlier timer running.
constexpr const char* kRemoveDealButton = "removeContextualDealButton";

}  // namespace

ParentController::ParentController(std::string className) : CLASSNAME(std::move(className)) {}

ParentController::~ParentController() = default;

void ParentController::awake() {
    // The controller that woke last is the one instance_ points to.
    instance_ = this;
}

void ParentController::start() {
    baseStart();
}

void ParentController::update(float dt) {
    baseUpdate(dt);
}

void ParentController::setUiLayer(engine::Node* layer) {
    uiLayer_ = layer;
}

// Gives -1 when the load data has no previous scene or holds it as another type. std::any_cast
// needs the exact type, so whoever fills the dictionary must store an int16_t; a plain int would
// read as -1.
int16_t ParentController::prevSceneIndex() const {
    const auto it = sceneLoadData_.find(NameConstants::PREV_SCENE_INDEX);
    if (it == sceneLoadData_.end())
        return -1;
    if (const auto* value = std::any_cast<int16_t>(&it->second))
        return *value;
    return -1;
}

// The -1 given without a base controller matches none of the scene cases below, so callers fall to
// their default branch.
int ParentController::currentScene() const {
    const BaseController* base = BaseController::Instance();
    return base ? base->currSceneIndex() : -1;
}

// With no sendMessage hook the request is dropped silently. Callers that turn the busy cursor on
// first do so whether or not anything was sent.
void ParentController::send(CommonLibrary::AbstractMessage& message) const {
    if (services().sendMessage)
        services().sendMessage(message);
}

void ParentController::writeWarning(const std::string& text) const {
    CommonUtility::setWarningLog(text);
}

// ---------------------------------------------------------------- log

void ParentController::showLog(const std::string& log) {
    // Splits the text so that each line gets its own prefix, and skips blank lines. For "a\n\nb"
    // the loop writes "a", finds an empty piece between the two breaks, then writes "b".
    // Production servers get no log at all.
    if (GameData::instance().isProductionServer || log.empty())
        return;
    std::size_t start = 0;
    // The test is <= so that a text ending in a line break still gets a last pass, with start
    // equal to the size; find then returns npos and the loop ends.
    while (start <= log.size()) {
        const std::size_t end = log.find('\n', start);
        const std::size_t stop = end == std::string::npos ? log.size() : end;
        if (stop > start)
            services().log(LOG_PREFIX + log.substr(start, stop - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
}

// Text recorded through CommonUtility reaches the log hook only here, once per frame from
// baseUpdate, grouped by kind: debug, then errors, then warnings. Lines of different kinds
// therefore don't keep the order in which they were recorded.
void ParentController::drainLogs() const {
    showLog(CommonUtility::debugLog());
    showLog(CommonUtility::errorLog());
    showLog(CommonUtility::warningLog());
}

// ---------------------------------------------------------------- first run and frame

void ParentController::baseStart() {
    // If the bonus is off or its details haven't arrived, the countdown fields stay as they are,
    // and megaBonusCountdown does nothing while there are no details.
    if (!GameData::instance().isMegaBonusEnabled)
        return;
    megaBonusDetails_ = GameData::instance().getSocketMessage<CommonMessage::MegaBonusDetails>();
    if (!megaBonusDetails_)
        return;
    // The message's timeLeft is used as a point in time on the local clock's scale, in
    // milliseconds since year 1, not as a duration; subtracting the present gives the duration.
    const int64_t left =
        engine::AmountMath::sub(megaBonusDetails_->timeLeft, engine().clock().localMillisSince0001());
    // The integer division drops the part second: 90,500 ms left counts as 90 seconds. A bonus
    // already over gives zero or less, so the countdown never starts and no expiry popup follows.
    megaBonusTimeLeft_ = static_cast<double>(left / 1000);
    intermediateTime_ = static_cast<double>(megaBonusDetails_->animationTimer / 1000);
}

void ParentController::keyPressed(int keyCode) {
#ifndef NDEBUG
    // The key is only noted here; the next baseUpdate clears the note and shows the popup, so one
    // press gives one popup.
    if (keyCode == kDebugPaymentKey)
        debugPaymentKeyDown_ = true;
#else
    (void)keyCode;
#endif
}

void ParentController::baseUpdate(float dt) {
#ifndef NDEBUG
    if (debugPaymentKeyDown_) {
        debugPaymentKeyDown_ = false;
        // Sample amounts for trying the success popup in debug builds: 15000 chips, 2400 offer
        // chips and a price of 100.
        showPaymentSuccessPopup(true, 15000, 2400, 100.0f);
    }
#endif
    megaBonusCountdown(dt);
    if (!GameData::instance().isProductionServer)
        drainLogs();
}

// The main lobby reminds about a bonus for any game, while a game's own lobby does so only when
// the bonus belongs to that game. Tables never qualify.
bool ParentController::intermediateReminderDue(int scene, int32_t gid) const {
    if (scene == GameConstants::MAIN_LOBBY_SCENE)
        return true;
    return (scene == GameConstants::QXT_LOBBY_SCENE && gid == GameConstants::QXT_GAME_ID) ||
           (scene == GameConstants::QZ_LOBBY_SCENE && gid == GameConstants::QZ_GAME_ID) ||
           (scene == GameConstants::POKER_LOBBY_SCENE && gid == GameConstants::POKER_GAME_ID);
}

// Counts down by frame time and can show the popup at two moments: once the time left drops below
// intermediateTime_, and when it reaches zero. With 600 seconds left and a mark of 120, the
// reminder becomes due just after 480 seconds of updates.
void ParentController::megaBonusCountdown(float dt) {
    if (!GameData::instance().isMegaBonusEnabled || megaBonusTimeLeft_ <= 0 || !megaBonusDetails_)
        return;
    megaBonusTimeLeft_ -= dt;
    // This branch is entered on one frame only, the one that crosses zero, because the check at
    // the top returns on later frames. The popup is for players who are still short of the target
    // game count.
    if (megaBonusTimeLeft_ <= 0) {
        if (!LS::getBooleanValue(NameConstants::IS_MEGA_BONUS_EXPIRY_SHOWN) &&
            megaBonusDetails_->currentGCount < megaBonusDetails_->targetedGCount)
            showMegaBonusPopUp();
        return;
    }
    if (megaBonusTimeLeft_ < intermediateTime_ &&
        !LS::getBooleanValue(NameConstants::IS_MEGA_BONUS_INTERMEDIATE_SHOWN) && isLobbyController() &&
        intermediateReminderDue(currentScene(), megaBonusDetails_->gid)) {
        showMegaBonusPopUp();
        // Without this stored flag the condition above would hold on every frame until expiry and
        // the popup would be requested each time. Being in local storage, it also outlasts this
        // controller.
        LS::storeLocally(NameConstants::IS_MEGA_BONUS_INTERMEDIATE_SHOWN, true);
    }
}

// ---------------------------------------------------------------- scene load, pause, resume

void ParentController::onSceneLoad(const Dictionary& loadData) {
    // Turns off the dispatcher's scene-change queue now that the new scene is loaded.
    if (BaseController* base = BaseController::Instance(); base && base->dispatcher())
        base->dispatcher()->setSceneChangeQueue(false);
    if (services().stopSound)
        services().stopSound(1);
    services().busyCursor(false);
    // Must be kept before anything asks prevSceneIndex, which reads the previous scene from this
    // dictionary.
    sceneLoadData_ = loadData;
    if (engine::Node* layer = uiLayer_.get()) {
        layer->setActive(false);
        layer->setActive(true);
    }
    // Null details mean "use the stored message, if there is one", so a limited-login notice that
    // arrived during the scene change is shown now.
    handleNfbLogin(nullptr, UserData::instance().appScopedFbUserID, UserData::instance().firstName);
    // The expiry timer is set up again for each scene from the stored deal, so the deal's
    // remaining time carries over from the scene before.
    checkContextualDealAndRemove();
}

// Only an exchange rate of exactly 1.0 sets a flag, and the current scene decides which game it is
// for: lobby and table of a game share one key. In the main lobby nothing is stored. No branch
// writes false, so a flag once set stays set as far as this method goes.
void ParentController::onABFeatures(const CommonMessage::ABFeatures& abFeatures) {
    if (abFeatures.exchangeRate != 1.0)
        return;
    switch (currentScene()) {
        case GameConstants::QXT_LOBBY_SCENE:
        case GameConstants::QXT_GAME_SCENE:
            LS::storeLocally("ConversionNUJQXT", true);
            break;
        case GameConstants::QZ_LOBBY_SCENE:
        case GameConstants::QZ_GAME_SCENE:
            LS::storeLocally("ConversionNUJQZ", true);
            break;
        case GameConstants::POKER_LOBBY_SCENE:
        case GameConstants::POKER_GAME_SCENE:
            LS::storeLocally("ConversionNUJWQ", true);
            break;
        default:
            break;
    }
}

void ParentController::handleNLBootRes(const CommonMessage::NLBootResponse& message) {
    CommonUtility::setDebugLog("LobbyParentController : handleNLBootRes : nlBootResponse = " +
                               CommonLibrary::JavaWrapper::write(message));
}

void ParentController::onTournamentResponse(const CommonMessage::TournamentResponse& message) {
    CommonUtility::setDebugLog("LobbyParentController : onTournamentResponse : tournamentResponse = " +
                               CommonLibrary::JavaWrapper::write(message));
}

void ParentController::onBackKeyPressed() {
    withViews([](SceneViews& v) { v.showExitGamePopup(); });
}

void ParentController::onAppPause() {
    if (services().stopSound)
        services().stopSound(1);
    trackAppSwitch("UserLeaves");
}

// A long pause starts the new login before the return is tracked.
void ParentController::onAppResume(int64_t pauseTime) {
    relaunchApp(pauseTime);
    trackAppSwitch("UserReturns");
}

void ParentController::relaunchApp(int64_t pauseTime) {
    // The pause must be strictly longer than RESET_SESSION_TIME; one of exactly that length keeps
    // the session.
    if (pauseTime > RESET_SESSION_TIME && services().startLoginWithNewSession)
        services().startLoginWithNewSession();
}

// The balance sent with the event comes from the account details if present, otherwise from the
// main lobby's tokens, otherwise it is empty. The account is asked first, so the lobby figure
// counts only until account details arrive.
void ParentController::trackAppSwitch(const std::string& name) const {
    std::string value;
    if (auto account = GameData::instance().getSocketMessage<CommonMessage::AccountDetailResponse>())
        value = std::to_string(account->chipsStck);
    else if (auto lobby = GameData::instance().getSocketMessage<CommonMessage::XJMainLobbyResponse>())
        value = std::to_string(lobby->tokens);
    services().track(TrackingEvent{"AppSwitch", "", GamePlayUtils::instance().getTrackGameID(), name, value});
}

void ParentController::onLobbyList(const CommonMessage::LobbyItemList& lobbyList) {
    GameData::instance().setSocketMessage(lobbyList);
}

// ---------------------------------------------------------------- store and payment

void ParentController::showStorePopup(bool isDueToLessBalance, bool isFromOutOfChips) {
    services().busyCursor(true);
    // Remembered for setStoreData, which runs when the server's answer arrives and no longer knows
    // why the store was asked for.
    showOutOfChipsPopup_ = isDueToLessBalance;
    GameData& data = GameData::instance();
    const std::string selectedKey = storeKey(NameConstants::STORE_SELECTED_GAME_ID);
    const int scene = currentScene();
    const bool onTable = scene == GameConstants::QXT_GAME_SCENE || scene == GameConstants::QZ_GAME_SCENE ||
                         scene == GameConstants::POKER_GAME_SCENE;
    int32_t gameId = data.gameId;
    // The game last picked in the store's drop-down is reused only for an ordinary visit outside a
    // table. At a table, or when the player is short of chips, the store opens for the game being
    // played, since that is where the chips are needed.
    if (data.isDropDownEnabled && !onTable && LS::hasEntry(selectedKey) && !isDueToLessBalance &&
        !isFromOutOfChips)
        gameId = LS::getIntValue(selectedKey);
    if (isFromOutOfChips) {
        LS::storeLocally(storeKey(NameConstants::STORE_OPENED_FROM_OUTOFCHIPS), true);
        gameId = data.gameId;
    }
    CommonMessage::PaymentShopRequest request;
    request.gameId = gameId;
    request.chipType = 1;
    request.paymentSkinType = 1;
    send(request);
}

void ParentController::setStoreData(const CommonMessage::PaymentShopResponse& psr) {
    // Checked before anything is stored or shown, so a response without a usable first entry
    // leaves the stored ids and the open store untouched. The caller must expect
    // std::out_of_range.
    if (!psr.shopDetails || psr.shopDetails->empty() || !psr.shopDetails->front())
        throw std::out_of_range("PaymentShopResponse without shop entries");
    LS::storeLocally(storeKey(NameConstants::STORE_PSR_GAME_ID), psr.shopDetails->front()->gameId);
    // Either side can ask for the out-of-chips notice: the server through status 1, or the earlier
    // showStorePopup call through its flag.
    const bool outOfChips = psr.status == 1 || showOutOfChipsPopup_;
    if (outOfChips)
        LS::storeLocally(storeKey(NameConstants::STORE_OPENED_FROM_OUTOFCHIPS), true);
    GameData& data = GameData::instance();
    const bool refreshOnly = data.isStorePrefChanged;
    // Read and cleared in one go, so a preference change turns just the next response into a
    // refresh; the one after it opens the store normally.
    data.isStorePrefChanged = false;
    withViews([&](SceneViews& v) { v.showStore(psr, !refreshOnly); });
    // Comes after showStore, so the notice is asked for once the store has been requested.
    if (outOfChips)
        if (BaseController* base = BaseController::Instance())
            base->ShowOutOfChips();
    sendStoreTracking();
}

void ParentController::setStorePromoData(const CommonMessage::PromotionalStoreMessage& proStrMsg) {
    SceneViews* views = services().views;
    if (!views)
        return;
    if (views->hasStore())
        views->setStorePromoData(proStrMsg);
    // If the views can't prepare the promo popup, nothing is shown or filled, and isShowPromoSale
    // keeps its value for a later message.
    if (!views->prepareStorePromo())
        return;
    GameData& data = GameData::instance();
    // Value 1 shows the popup only while isShowPromoSale is set and uses that up, so a second such
    // message only refreshes the content. Value 2 shows it every time. Other values fill the popup
    // without showing it.
    if (proStrMsg.enablePopup == 1) {
        if (data.isShowPromoSale) {
            data.isShowPromoSale = false;
            views->showStorePromo();
        }
    } else if (proStrMsg.enablePopup == 2) {
        views->showStorePromo();
    }
    views->fillStorePromo(proStrMsg);
}

void ParentController::showStorePromoPopup() {
    withViews([](SceneViews& v) { v.showStorePromo(); });
}

void ParentController::onPaymentInitResponse(const CommonMessage::PaymentInitResponse& pir) {
    // The cursor stays on while the platform's purchase gets under way; this method doesn't turn
    // it off.
    services().busyCursor(true);
    CommonUtility::setDebugLog("onPaymentInitResponse : pir = " + CommonLibrary::JavaWrapper::write(pir));
    const std::string orderId = pir.orderId.value_or("");
    CommonUtility::setDebugLog("onPaymentInitResponse : productId = " + std::to_string(pir.productId) +
                               " : orderId = " + orderId);
    // The store takes the product id as text, and a missing order id is passed on as an empty
    // string.
    withPayment([&](PaymentUtils& p) { p.buyConsumableProduct(std::to_string(pir.productId), orderId); });
}

// The order is closed for every status, then the status decides the rest: 1 grants and confirms
// the purchase, 2 shows the failure popup, and anything else is logged and cleared up.
void ParentController::onPaymentCompleteResponse(const CommonMessage::PaymentCompleteResponse& response) {
    CommonUtility::setDebugLog("onPaymentCompleteResponse : response = " +
                               CommonLibrary::JavaWrapper::write(response));
    withPayment([](PaymentUtils& p) { p.orderEnded(); });
    if (response.status == 1) {
        showPaymentSuccessPopup(true, response.chips, response.offerChips, response.price);
        // Confirming with the store belongs to status 1 alone, so a purchase that the server
        // hasn't accepted stays pending there.
        withPayment([&](PaymentUtils& p) { p.ConfirmPendingPurchase(std::to_string(response.productId)); });
        const auto features = GameData::instance().getSocketMessage<CommonMessage::ABFeatures>();
        // The two events are independent, and one purchase can send both. Their value is the
        // threshold from the feature message, or -1 when that message hasn't arrived.
        if (services().trackFbAppEvents) {
            if (response.isFirstTXNIn24Hrs)
                services().trackFbAppEvents("purchaseWithinXHours",
                                            features ? features->firstPaymentThresholdTime : -1);
            if (response.isTPurchaseMoreThan5K)
                services().trackFbAppEvents("moreThanXPurchase",
                                            features ? features->totalPurchaseThreshold : -1);
        }
        if (services().trackRevenue)
            services().trackRevenue(response.productId, decimal(response.price), response.isFirstPurchase,
                                    response.purchaseDaySlab);
        // Goes last, after the popup, the confirmation and the tracking for this purchase have
        // run.
        withPayment([](PaymentUtils& p) { p.clearAfterPaymentCompletion(); });
        return;
    }
    if (response.status == 2) {
        showPaymentFailurePopup(true);
        return;
    }
    // Neither confirmed nor failed: the keys go, and the purchase, still unconfirmed with the
    // store, is handed over again when the store next starts.
    writeWarning(CLASSNAME + " : onPaymentCompleteResponse : unexpected status " +
                 std::to_string(response.status));
    withPayment([](PaymentUtils& p) { p.clearAfterPaymentCompletion(); });
}

// Other popups are closed first so the result isn't hidden among them. The purchase event is sent
// only if the views really showed the popup.
void ParentController::showPaymentSuccessPopup(bool isShow, int64_t chipsVal, int64_t offerChips,
                                               float priceChips) {
    CommonUtility::setDebugLog(
        "showPaymentSuccessPopup : isShow = " + std::string(isShow ? "True" : "False") +
        " : chipsVal = " + std::to_string(chipsVal) + " : offerChips = " + std::to_string(offerChips) +
        " : priceChips = " + decimal(priceChips));
    if (!isShow)
        return;
    GamePlayUtils::instance().removeAllPopups();
    SceneViews* views = services().views;
    if (!views || !views->showPaymentSuccess(chipsVal, offerChips))
        return;
    if (services().trackFbAppEvents)
        services().trackFbAppEvents("purchases", static_cast<int64_t>(priceChips));
}

void ParentController::showPaymentFailurePopup(bool isShow) {
    if (isShow)
        withViews([](SceneViews& v) { v.showPaymentFailure(); });
}

// ---------------------------------------------------------------- contextual deal

namespace {
// Narrowed to 32 bits because the receipt time is kept in local storage as an integer and read
// back with getIntValue.
int32_t nowSeconds(const engine::Engine& engine) {
    return static_cast<int32_t>(engine.clock().utcSecondsSince1970());
}
}  // namespace

// Stores the deal as JSON next to its receipt time; getContextualDealExpiryTime needs both. If
// writing the JSON throws, the receipt time and the deal counter are not touched, and the failure
// is only logged.
void ParentController::storeDealValues(const CommonMessage::DealContextConfig& dcc) {
    try {
        LS::storeLocally(NameConstants::CONTEXT_DEAL_POPUP_CLOSE_TIME, dcc.autoCloser);
        LS::storeLocally(NameConstants::CONTEXT_DEAL_MESSAGE_DATA, CommonLibrary::JavaWrapper::write(dcc));
        LS::storeLocally(NameConstants::CONTEXT_DEAL_DATA_RECEIVED_TIME, nowSeconds(engine()));
        LS::storeLocally(NameConstants::CONTEXT_DEAL_NUMBER,
                         LS::getIntValue(NameConstants::CONTEXT_DEAL_NUMBER) + 1);
    } catch (const std::exception& e) {
        writeWarning(CLASSNAME + " : storeDealValues() : " + e.what());
    }
}

// Returns the seconds left, zero or negative once the deal has run out, and -1 when no deal is
// stored or it can't be read. A deal of 600,000 ms received at second 1000 has 600 - (1240 - 1000)
// = 360 seconds left at second 1240. Callers treat anything up to zero as "no deal".
int64_t ParentController::getContextualDealExpiryTime() {
    try {
        const std::string data = LS::getStringValue(NameConstants::CONTEXT_DEAL_MESSAGE_DATA);
        if (data.empty())
            return -1;
        const auto deal = CommonLibrary::JavaWrapper::read<CommonMessage::DealContextConfig>(data);
        const int64_t received = LS::getIntValue(NameConstants::CONTEXT_DEAL_DATA_RECEIVED_TIME);
        return deal.dealExpiryTime / 1000 - (nowSeconds(engine()) - received);
    } catch (const std::exception& e) {
        writeWarning(CLASSNAME + " : getContextualDealExpiryTime() : " + e.what());
        return -1;
    }
}

void ParentController::checkContextualDealAndRemove() {
    // The button belongs to this one game; for the others neither the button nor the stored deal
    // is touched.
    if (GameData::instance().gameId != GameConstants::QZ_GAME_ID)
        return;
    const int64_t left = getContextualDealExpiryTime();
    if (left <= 0) {
        // Besides hiding the button this clears the expired deal and looks for the next one in the
        // stored list.
        removeContextualDealButton();
        return;
    }
    withViews([](SceneViews& v) { v.setDealButtonVisible(true); });
    engine().scheduler().invoke(*this, kRemoveDealButton, static_cast<float>(left),
                                [this] { removeContextualDealButton(); });
}

// Reopens the stored deal with its real remaining time. An expired or missing deal leads to the
// stored list instead, and an unreadable one is logged and left alone.
void ParentController::showStoredContextualDeal(bool isHide) {
    const int64_t left = getContextualDealExpiryTime();
    if (left <= 0) {
        checkContextualDealList();
        return;
    }
    CommonMessage::DealContextConfig config;
    try {
        config = CommonLibrary::JavaWrapper::read<CommonMessage::DealContextConfig>(
            LS::getStringValue(NameConstants::CONTEXT_DEAL_MESSAGE_DATA));
    } catch (const std::exception& e) {
        writeWarning(CLASSNAME + " : showStoredContextualDeal() : " + e.what());
        return;
    }
    // Has to come first: the line below dereferences the contextualDeal role.
    initContextualDeal();
    ContextualDealScript& deal = *WidgetRoles::instance().contextualDeal;
    deal.setHidePopup(isHide);
    deal.setData(config);
    // The timer from the scene load or from the deal's arrival may still be pending; it is
    // replaced by one that starts from the time left now.
    engine().scheduler().cancel(*this, kRemoveDealButton);
    engine().scheduler().invoke(*this, kRemoveDealButton, static_cast<float>(left),
                                [this] { removeContextualDealButton(); });
}

// Returns false when a stored deal is still running, and the new one is then not stored or shown.
// Otherwise the new deal replaces the old, its window opens and the result is true. Pass true for
// controllerPlaced when the caller has already set up the deal widget, which skips
// initContextualDeal.
bool ParentController::takeContextualDeal(const CommonMessage::DealContextConfig& dealContextConfig,
                                          bool controllerPlaced) {
    const std::string stored = LS::getStringValue(NameConstants::CONTEXT_DEAL_MESSAGE_DATA);
    if (!stored.empty()) {
        try {
            const int64_t received = LS::getIntValue(NameConstants::CONTEXT_DEAL_DATA_RECEIVED_TIME);
            const int64_t now = engine().clock().utcSecondsSince1970();
            const auto previous = CommonLibrary::JavaWrapper::read<CommonMessage::DealContextConfig>(stored);
            LS::storeLocally(NameConstants::CONTEXT_DEAL_PRODUCT_ID, previous.prodId);
            // A deal received at second 1000 with 600,000 ms blocks a new one at second 1500, with
            // 100 seconds left, but not at 1600, where nothing is left. When it blocks, the stored
            // product id is that of the running deal, written just above.
            if (received + previous.dealExpiryTime / 1000 - now > 0)
                return false;
        } catch (const std::exception& e) {
            // A stored deal that cannot be read would block every later one: it goes, and this
            // one takes its place.
            writeWarning(CLASSNAME + " : handleContextualdeal : stored deal dropped : " + e.what());
            LS::clearData(NameConstants::CONTEXT_DEAL_MESSAGE_DATA);
        }
    }
    LS::storeLocally(NameConstants::CONTEXT_DEAL_PRODUCT_ID, dealContextConfig.prodId);
    if (!controllerPlaced)
        initContextualDeal();
    // Stored before the window opens, so that anything reading the stored deal from then on finds
    // the new one.
    storeDealValues(dealContextConfig);
    showContextualDealWindow(false);
    return true;
}

// Ends the current deal and moves on to the next. Only the deal's own data goes; the product id,
// the deal counter and the waiting list stay, and the list is what the last call reads.
void ParentController::removeContextualDealButton() {
    withViews([](SceneViews& v) { v.setDealButtonVisible(false); });
    LS::clearData(NameConstants::CONTEXT_DEAL_DATA_RECEIVED_TIME);
    LS::clearData(NameConstants::CONTEXT_DEAL_MESSAGE_DATA);
    LS::clearData(NameConstants::CONTEXT_DEAL_POPUP_CLOSE_TIME);
    checkContextualDealList();
}

// A new deal must not cover the table while the player has to act. If it is their turn, only a
// waiting flag is stored and the list is left for later; in every other case it is handled at
// once.
void ParentController::checkContextualDealList() {
    const GameModule* game = GameRegistry::instance().forScene(currentScene());
    if (game && currentScene() == game->tableScene() && game->isMyTurn()) {
        LS::storeLocally(NameConstants::CONTEXT_DEAL_WAITING_TO_SHOW, true);
        return;
    }
    handleContextualDealList();
}

// The flush must come before the new list is stored, since clearDealValues also deletes the list.
// If the new list can't be written, the error is logged and whatever list is in storage gets
// handled.
void ParentController::onContextualDealList(const CommonMessage::DealList& dealList) {
    if (dealList.isPreviousDealFlush)
        clearDealValues();
    try {
        LS::storeLocally(NameConstants::CONTEXT_DEAL_LIST, CommonLibrary::JavaWrapper::write(dealList));
    } catch (const std::exception& e) {
        writeWarning(CLASSNAME + " : onContextualDealList() : " + e.what());
    }
    handleContextualDealList();
}

// Treats the listed deals as running one after another and finds the one whose turn it is. With
// deals of 100 and 300 seconds and 150 elapsed, the first has -50 left and is dropped, elapsed
// becomes 50, and the second has 250 seconds left.
void ParentController::handleContextualDealList() {
    // Cleared even if the list turns out empty, because the postponed check has now taken place.
    LS::clearData(NameConstants::CONTEXT_DEAL_WAITING_TO_SHOW);
    CommonMessage::DealList list;
    try {
        const std::string json = LS::getStringValue(NameConstants::CONTEXT_DEAL_LIST);
        if (json.empty())
            return;
        list = CommonLibrary::JavaWrapper::read<CommonMessage::DealList>(json);
    } catch (const std::exception& e) {
        writeWarning(CLASSNAME + " : handleContextualDealList() : " + e.what());
        return;
    }
    if (!list.DealContextList || list.DealContextList->empty())
        return;
    auto& deals = *list.DealContextList;
    const int64_t received = LS::getIntValue(NameConstants::CONTEXT_DEAL_DATA_RECEIVED_TIME);
    // Without a receipt time nothing counts as elapsed, and the first deal gets its full duration.
    int64_t elapsed = received > 0 ? nowSeconds(engine()) - received : 0;
    const std::size_t count = deals.size();
    for (std::size_t i = 0; i < count && !deals.empty(); ++i) {
        // A missing entry lasts no time.
        const int64_t duration = deals.front() ? deals.front()->dealExpiryTime / 1000 : 0;
        const int64_t left = duration - elapsed;
        if (left > 0) {
            // The deal is handed on with the time it has left instead of its full length, because
            // storeDealValues will pair it with a new receipt time. In the example above it
            // carries 250,000 ms.
            deals.front()->dealExpiryTime = left * 1000;
            const CommonMessage::DealContextConfig deal = *deals.front();
            handleContextualdeal(deal);
            // The flag tells whether the deal was taken up. Only then does it leave the stored
            // list; otherwise it stays there for another try. Resetting the flag keeps it from
            // counting for the next deal as well.
            if (isContextualDealHandled) {
                isContextualDealHandled = false;
                deals.erase(deals.begin());
                LS::storeLocally(NameConstants::CONTEXT_DEAL_LIST, CommonLibrary::JavaWrapper::write(list));
            }
            engine().scheduler().invoke(*this, kRemoveDealButton, static_cast<float>(left),
                                        [this] { removeContextualDealButton(); });
            return;
        }
        deals.erase(deals.begin());
        // Time used up by the dropped deal is taken off, so the next one is charged only for what
        // remains.
        elapsed -= duration;
    }
}

// Forgets everything about contextual deals, including the counter and the waiting list, unlike
// removeContextualDealButton, which clears just the current deal. A new deal key in local storage
// belongs in this list too.
void ParentController::clearDealValues() {
    for (const char* key :
         {NameConstants::CONTEXT_DEAL_POPUP_CLOSE_TIME, NameConstants::CONTEXT_DEAL_MESSAGE_DATA,
          NameConstants::CONTEXT_DEAL_DATA_RECEIVED_TIME, NameConstants::CONTEXT_DEAL_PRODUCT_ID,
          NameConstants::CONTEXT_DEAL_LIST, NameConstants::CONTEXT_DEAL_WAITING_TO_SHOW,
          NameConstants::CONTEXT_DEAL_NUMBER})
        LS::clearData(key);
}

// ---------------------------------------------------------------- invites and referral codes

std::string ParentController::screenName(int sceneIndex) {
    switch (sceneIndex) {
        case GameConstants::MAIN_LOBBY_SCENE:
            return "MainLobby";
        case GameConstants::QXT_LOBBY_SCENE:
            return "QXTLobby";
        case GameConstants::QZ_LOBBY_SCENE:
            return "QZLobby";
        case GameConstants::POKER_LOBBY_SCENE:
            return "PokerLobby";
        case GameConstants::QXT_GAME_SCENE:
            return "QXTGame";
        case GameConstants::QZ_GAME_SCENE:
            return "QZGame";
        case GameConstants::POKER_GAME_SCENE:
            return "PokerGame";
        default:
            return "";
    }
}

void ParentController::showInviteFriendPopUp() {
    services().busyCursor(true);
    CommonMessage::EarnChipsRequest request;
    request.playerID = UserData::instance().playerID;
    request.gid = GameData::instance().gameId;
    request.reqType = GamePlayConstants::EARN_CHIPS_FREE_CHIPS_LOBBY;
    services().track(
        TrackingEvent{screenName(currentScene()), "", socialFlag(), "ClickedFreeChips", chipsText()});
    send(request);
}

// The player's id doubles as referral code and result code, and the subject also serves as the
// popup's header. Texts missing from the response become empty strings. A bonusStatus of 2 marks
// the referral bonus as already claimed.
void ParentController::ShowInviteFriendsPopUp(const CommonMessage::EarnChipsResponse& ecr) {
    const std::string playerId = std::to_string(UserData::instance().playerID);
    SceneViews::InviteFriends data;
    data.subject = ecr.subject.value_or("");
    data.popupImage = ecr.image.value_or("");
    data.body = ecr.content.value_or("");
    data.header = ecr.subject.value_or("");
    data.resultcode = playerId;
    data.shareImage = ecr.textImage.value_or("");
    data.referralCode = playerId;
    data.socialLoggedIn = UserData::instance().isFBLogin();
    data.referralClaimed = ecr.bonusStatus == 2;
    withViews([&](SceneViews& v) { v.showInviteFriends(data); });
}

void ParentController::ValidateEnteredCode(const std::string& codeEntered) {
    services().busyCursor(true);
    CommonMessage::VerifyCode request;
    request.playerID = UserData::instance().playerID;
    request.code = codeEntered;
    request.gid = GameData::instance().gameId;
    send(request);
}

void ParentController::ShowSuccessfulPopUp(const CommonMessage::VerifyCodeResponse& vcr) {
    // The chip amount is the verdict on the code: zero or less means it was refused. The player
    // then gets a toast, the entry field is left as it is, and no event is tracked.
    if (vcr.chips <= 0) {
        services().toast("Enter Valid Code.!");
        return;
    }
    withViews([&](SceneViews& v) {
        v.showChipsAdded(ConversionUtility::getLocalizedNumber(vcr.chips));
        v.clearClaimRefBonus();
    });
    services().track(TrackingEvent{screenName(currentScene()), "", socialFlag(), "EnterCode", "1"});
}

void ParentController::ShowToastOfSuccessfulInvite(const CommonMessage::InviteBounsResponse& ibr) {
    // An invite that earned nothing passes without a toast. An amount of 50 reads "50 Instant
    // Share Bonus Added".
    if (ibr.bonusAmt >= 1)
        services().toast(std::to_string(ibr.bonusAmt) + " Instant Share Bonus Added");
}

// ---------------------------------------------------------------- mega bonus

void ParentController::showMegaBonusPopUp() {
    // Read again on each call, so the check below uses the latest game count instead of the one
    // baseStart saw. This also replaces the details that the countdown uses.
    megaBonusDetails_ = GameData::instance().getSocketMessage<CommonMessage::MegaBonusDetails>();
    if (!GameData::instance().isMegaBonusEnabled || !megaBonusDetails_ ||
        megaBonusDetails_->currentGCount >= megaBonusDetails_->targetedGCount)
        return;
    const int scene = currentScene();
    // Tells the popup where it appears: "0" in the main lobby, "1" in a game's lobby, "2" anywhere
    // else. At a table it gets 5 as its last argument instead of 20.
    std::string location = "2";
    if (scene == GameConstants::MAIN_LOBBY_SCENE)
        location = "0";
    else if (scene == GameConstants::QXT_LOBBY_SCENE || scene == GameConstants::QZ_LOBBY_SCENE ||
             scene == GameConstants::POKER_LOBBY_SCENE)
        location = "1";
    withViews([&](SceneViews& v) { v.showMegaBonusPopup(location, true, location == "2" ? 5.0f : 20.0f); });
}

// Handles three reminders by one table, each with its own stored flag. A time of zero or less
// cancels the reminder and resets the flag, so a later positive time schedules and tracks it
// again.
void ParentController::setMegaBonusNotifications(const CommonMessage::MegaBonusNotifDetails& details) {
    struct Reminder {
        int64_t millis;
        int32_t kind;
        const char* flag;
        const char* name;
        // Marks a reminder whose time is set anew by each message. If playNowtime is positive in
        // two messages running, the one-hour reminder is scheduled twice but tracked once, while
        // the others are scheduled only the first time.
        bool rescheduleEveryTime;
    };
    const Reminder reminders[] = {
        {details.bonusStarttime, GameConstants::MegaBonus_IntroNoti,
         NameConstants::IS_MEGA_BONUS_START_NOTIF_SCHEDULED, "C_ReminderNoPlayMB", false},
        {details.playNowtime, GameConstants::MegaBonus_1Hour,
         NameConstants::IS_MEGA_BONUS_1HOUR_LEFT_NOTIF_SCHEDULED, "C_ReminderOneHourLeftMB", true},
        {details.claimTimer, GameConstants::MegaBonus_Collect,
         NameConstants::IS_MEGA_BONUS_COLLECT_NOTIF_SCHEDULED, "C_ReminderCollectMB", false},
    };
    for (const Reminder& r : reminders) {
        if (r.millis <= 0) {
            withViews([&](SceneViews& v) { v.cancelMegaBonusReminder(r.kind); });
            LS::storeLocally(r.flag, false);
            continue;
        }
        const bool scheduled = LS::getBooleanValue(r.flag);
        if (r.rescheduleEveryTime || !scheduled)
            withViews([&](SceneViews& v) { v.scheduleMegaBonusReminder(r.kind, r.millis); });
        // Tested on the value read before scheduling, which is why the event goes out for the
        // first schedule only, even for the reminder that is set again every time.
        if (!scheduled) {
            LS::storeLocally(r.flag, true);
            trackMegaBonusNotifSchedule(r.name, r.millis);
        }
    }
}

// timeInMilis is a delay from now. The local offset is added to the UTC time first, so the UTC
// calendar split yields local wall-clock fields: an offset of 330 minutes adds 19,800,000 ms.
void ParentController::trackMegaBonusNotifSchedule(const std::string& st2, int64_t timeInMilis) {
    const engine::Clock& clock = engine().clock();
    const engine::DateTime at = engine::Clock::fromUnixMillis(engine::AmountMath::add(
        clock.utcMillisSince1970() + int64_t{clock.localOffsetMinutes()} * 60000, timeInMilis));
    // A four-digit year gives 19 characters plus the terminator, and snprintf cuts off anything
    // that would run past the buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d_%02d:%02d:%02d", at.year, at.month, at.day, at.hour,
                  at.minute, at.second);
    services().track(TrackingEvent{"ClientNotifications", st2, text, "NotificationScheduled", ""});
}

// ---------------------------------------------------------------- services

void ParentController::playNowButtonClicked(const std::string& btnName) {
    playNowButtonClicked(btnName, {});
}

// Loads the game's assets, then switches to its lobby after a short delay. onFailed runs for an
// unknown button name and for a load status other than 2.
void ParentController::playNowButtonClicked(const std::string& btnName, std::function<void()> onFailed) {
    GameData& data = GameData::instance();
    // The boot and template messages belong to the game being left. They go first, even if the
    // name then matches no game, so the next lobby can't pick them up.
    data.removeSocketMessage<CommonMessage::NLBootResponse>();
    data.removeSocketMessage<CommonMessage::GetAllTemplateResponse>();
    int32_t gameId = 0;
    int16_t scene = 0;
    // The names are compared exactly, including capitals and the space, so they must match the
    // text the buttons pass.
    if (btnName == "TEEN PATTI") {
        gameId = GameConstants::QXT_GAME_ID;
        scene = GameConstants::QXT_LOBBY_SCENE;
    } else if (btnName == "RUMMY") {
        gameId = GameConstants::QZ_GAME_ID;
        scene = GameConstants::QZ_LOBBY_SCENE;
    } else if (btnName == "POKER") {
        gameId = GameConstants::POKER_GAME_ID;
        scene = GameConstants::POKER_LOBBY_SCENE;
    } else {
        if (onFailed)
            onFailed();
        return;
    }
    if (!services().loadGameAssetsAsync)
        return;
    // Loading may outlast this controller. The callback asks the reference again and does nothing
    // if the controller is gone, where a plain this would dangle.
    engine::Ref<ParentController> self(this);
    services().loadGameAssetsAsync(gameId, [self, gameId, scene, onFailed](int32_t, int32_t status) {
        constexpr int32_t kLoaded = 2;
        ParentController* controller = self.get();
        if (!controller)
            return;
        if (status != kLoaded) {
            if (onFailed)
                onFailed();
            return;
        }
        services().busyCursor(true);
        // The delayed step captures only the two ids, not the controller. The scene switch comes
        // before the account request, so the request is made for the game being entered.
        controller->engine().scheduler().invoke(*controller, "playNowButtonClicked", 0.4f, [gameId, scene] {
            BaseController::SwitchScene(scene);
            GamePlayUtils::instance().sendAccountDetails(gameId);
        });
    });
}

void ParentController::sendSwitchHandlerReq(int32_t tempID, int32_t targetGID, int32_t targetTempID) {
    if (GameModule* game = GameRegistry::instance().forGame(GameData::instance().gameId))
        game->sendSwitchGameRequest(tempID, targetGID, targetTempID);
}

// Returns a copy, so the result doesn't depend on the message's lifetime. Null entries are
// skipped, and if several share the id the last one wins because the loop doesn't stop. No list or
// no match gives an empty optional.
std::optional<CommonMessage::TemplateDetailResponse> ParentController::getSelectedVariationTemplate(
    int32_t templateId, const CommonMessage::NLBootResponse& nlBootResponse) {
    std::optional<CommonMessage::TemplateDetailResponse> found;
    if (!nlBootResponse.getAllTemplate)
        return found;
    for (const auto& entry : *nlBootResponse.getAllTemplate)
        if (entry && entry->templateID == templateId)
            found = *entry;
    return found;
}

// Asks the server only while no chat texts are stored, so repeated calls cost no traffic once the
// answer is in. clearPredefinedChatData puts null in place of the stored message.
void ParentController::getPredefinedChatData() {
    if (!GameData::instance().getSocketMessage<CommonMessage::PredefinedMsgResponse>())
        sendPredefinedMsgRequest();
}

void ParentController::sendPredefinedMsgRequest() {
    CommonMessage::PredefinedMsgRequest request;
    request.messageId = 0;
    request.appVersion = GameData::instance().app.appVersion;
    request.gameId = GameData::instance().gameId;
    request.loginChannel = UserData::instance().loginChannel;
    send(request);
}

void ParentController::clearPredefinedChatData() {
    GameData& data = GameData::instance();
    if (data.getSocketMessage<CommonMessage::PredefinedMsgResponse>())
        data.setSocketMessageAs<CommonMessage::PredefinedMsgResponse>(nullptr);
}

void ParentController::showSettingsPopup() {
    // Used only for the log line; a null button doesn't stop the settings from opening.
    engine::Node* button = getSettingsButton();
    CommonUtility::setDebugLog("Settings button : " + (button ? button->name() : std::string("null")));
    withViews([](SceneViews& v) { v.showSettings(); });
}

void ParentController::showAboutUsPopup(bool isShow) {
    withViews([&](SceneViews& v) { v.showAbout(isShow); });
}

void ParentController::showCustomPermissionWindow() {
    // The cool-off starts when the window is shown, not when the player answers, so dismissing it
    // counts as well.
    LS::storeLocally(BaseController::STORAGE_PERMISSION_COOLOFF, nowSeconds(engine()));
    withViews([](SceneViews& v) {
        v.showInformation(
            "Storage permissions needed!",
            "We need to store these images to avoid downloading them again.\n\nDenying these will "
            "result in higher data usage.\nPlease allow storage permissions.",
            "Okay", [] {
                if (services().askSingleAndroidPermission)
                    services().askSingleAndroidPermission("storage");
            });
    });
}

void ParentController::VersionUpdate(const CommonMessage::VersionUpdateResponse& updateRes) {
    SceneViews* views = services().views;
    // The cursor is released only if the views took up the mandatory update; otherwise whatever
    // was in progress keeps it.
    if (views && views->showMandatoryUpdate(updateRes))
        services().busyCursor(false);
}

void ParentController::Downtime(const CommonMessage::DownTimePage& updateRes) {
    services().busyCursor(false);
    withViews([&](SceneViews& v) { v.showMaintenance(updateRes); });
}

void ParentController::handleNfbLogin(std::shared_ptr<CommonMessage::LimitFBDetails> limitFBDetails,
                                      int64_t fbid, const std::string& name) {
    // Worked out before the pointer is filled from the store, since afterwards the two cases look
    // alike. Details passed in directly leave the stored message alone.
    const bool fromStore = !limitFBDetails;
    if (fromStore)
        limitFBDetails = GameData::instance().getSocketMessage<CommonMessage::LimitFBDetails>();
    if (!limitFBDetails)
        return;
    withViews([&](SceneViews& v) { v.showLimitedLogin(*limitFBDetails, fbid, name); });
    // Removing the stored message makes the notice appear once; otherwise each later onSceneLoad
    // would show it again.
    if (fromStore)
        GameData::instance().removeSocketMessage<CommonMessage::LimitFBDetails>();
}

// The counter gives each call its own scheduler name, "ExecuteAfterTime1", then
// "ExecuteAfterTime2" when it starts from zero, so several delayed calls can wait side by side.
// The callback and its parameters are moved into the task, which owns them until it runs; an empty
// callback is ignored.
void ParentController::ExecuteAfterTime(float seconds,
                                        CommonData::GenericCallbackWithDictionaryData callbackFunc,
                                        Dictionary parameters) {
    engine().scheduler().invoke(*this, "ExecuteAfterTime" + std::to_string(++delayedCalls_), seconds,
                                [callbackFunc = std::move(callbackFunc), parameters = std::move(parameters)] {
                                    if (callbackFunc)
                                        callbackFunc(parameters);
                                });
}

}  // namespace shell
