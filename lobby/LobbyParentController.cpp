/*
 * Builds the lobby's widgets when the scene starts, then on scene load requests templates and
 * popup lists, opens stored offers and bonuses, and sets timers for tracking. Server messages
 * arrive through handlers that open popups or update the strip of play buttons. Bonus records
 * queue in GameData's bonusInfo, and closing one bonus window asks for the next. Init fills
 * playNowButtons_, so it has to run before onSceneLoad can hide the strip for its later fade-in.
 * Layers, bars and popups may be absent, so the code tests them for null and skips that step.
 */
#include "lobby/LobbyParentController.h"
#include "lobby/popups/SwithLobbyPopupScript.h"

#include <algorithm>
#include <any>
#include <exception>

#include "engine/AmountMath.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/SequenceHandle.h"
#include "engine/TweenManager.h"
#include "lobby/LobbyScene.h"
#include "lobby/model/BonusQueue.h"
#include "lobby/model/LobbyEntryRules.h"
#include "lobby/model/PopupListPlan.h"
#include "lobby/model/ZaprCooloff.h"
#include "lobby/popups/ConversionAnimPopup.h"
#include "lobby/popups/ConversionInfoPopupScript.h"
#include "lobby/popups/ConversionPopup.h"
#include "lobby/widgets/LobbyHeader.h"
#include "lobby/widgets/LobbyPlayerProfile.h"
#include "lobby/widgets/NoLimit_BootSel.h"
#include "lobby/widgets/PlayButton.h"
#include "lobby/widgets/PlayNowButtons.h"
#include "lobby/widgets/Variation_bootSel.h"
#include "login/flow/MobileVerificationFlow.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/AdhocMessageResponse.h"
#include "messages/common/CommonMessage/ChangeLobbyMessage.h"
#include "messages/common/CommonMessage/ClaimDetailResponse.h"
#include "messages/common/CommonMessage/CommonAccountUxRequest.h"
#include "messages/common/CommonMessage/CommonAccountUxResponse.h"
#include "messages/common/CommonMessage/GetAllTemplate.h"
#include "messages/common/CommonMessage/InviteFriendBonusPopup.h"
#include "messages/common/CommonMessage/MegaBonusClaimResponse.h"
#include "messages/common/CommonMessage/MegaBonusDetails.h"
#include "messages/common/CommonMessage/NLBootRequest.h"
#include "messages/common/CommonMessage/PopupList.h"
#include "messages/common/CommonMessage/PopupRequest.h"
#include "messages/common/CommonMessage/TargetDealConfigResponse.h"
#include "messages/common/CommonMessage/VideoToShowReq.h"
#include "messages/common/CommonMessage/VideoToShowResponse.h"
#include "messages/common/CommonMessage/XJMainLobbyResponse.h"
#include "messages/common/CommonMessage/ZaprDetails.h"
#include "platform/PlatformHooks.h"
#include "platform/ads/VideoAdHandler.h"
#include "platform/ads/ZaprInformationPopup.h"
#include "platform/native/NativeCall.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/controller/SceneViews.h"
#include "shell/game/GameModule.h"
#include "shell/game/GameRegistry.h"
#include "shell/media/AudioPlayer.h"
#include "shell/popups/PopupLayer.h"
#include "shell/popups/ToastMessageScript.h"
#include "shell/roles/LobbyPopupRoles.h"
#include "shell/roles/WidgetRoles.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/state/NameConstants.h"
#include "shell/state/UserData.h"
#include "shell/util/ConversionUtility.h"
#include "shell/util/GamePlayConstants.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/LocalStorageUtility.h"

namespace lobby {

// True only for the exact lobby and game the stored details name. Details for lobbyId 5 and gid 2
// give true for (5, 2) and false for (5, 3); with no stored details the null test ends the
// expression before any field is read.
bool LobbyParentController::megaBonusTagOn(int32_t lobbyItem, int32_t gid) {
    const auto& game = shell::GameData::instance();
    const auto mega = game.getSocketMessage<CommonMessage::MegaBonusDetails>();
    return mega && game.isMegaBonusEnabled && mega->lobbyId == lobbyItem && mega->gid == gid;
}

namespace {
namespace CM = CommonMessage;

shell::ControllerServices& services() {
    return shell::ControllerServices::instance();
}

// Null when there is no popup canvas; callers may hand that null straight to placed, which accepts
// it.
engine::Node* popupLayer(int number) {
    shell::PopupLayer* layers = shell::PopupLayer::Instance();
    return layers ? layers->layer(number) : nullptr;
}

// The one instance of a lobby widget or popup from its template, under the parent; built in
// place when there is no asset loader (tests).
template <class T>
T* placed(engine::Node* parent, bool active) {
    if (!parent)
        return nullptr;
    if (T* made = shell::PrefabInstantiator::Instance().getLoadedPrefab<T>(parent, active))
        return made;
    // A live instance the loader did not hand back still counts as the one instance, so no second
    // copy is built beside it.
    if (shell::PrefabInstantiator::Instance().liveInstance(T::CLASSNAME))
        return nullptr;
    std::string name(T::kTemplatePath);
    // Keeps the part after the last slash, so "a/b/Foo" becomes "Foo". Without a slash rfind gives
    // npos, and npos + 1 wraps to 0, which keeps the whole string.
    name = name.substr(name.rfind('/') + 1);
    // A child built here earlier is reused as it is, without touching its active state. A child of
    // that name lacking the component does not count, and a new node is added.
    if (engine::Node* existing = parent->find(name))
        if (T* found = existing->getComponent<T>())
            return found;
    engine::Node& node = parent->addChild(name);
    T::build(node);
    node.setActive(active);
    return node.getComponent<T>();
}

// A true bool under that key of the load data.
bool loadFlag(const shell::ParentController::Dictionary& loadData, const char* key) {
    const auto it = loadData.find(key);
    // The pointer form of any_cast yields null on a type mismatch instead of throwing, so a key
    // holding the int 1 reads as false, just like a missing key.
    const bool* flag = it == loadData.end() ? nullptr : std::any_cast<bool>(&it->second);
    return flag && *flag;
}
}  // namespace

LobbyParentController::LobbyParentController(std::string className, Layers layers)
    : ParentController(std::move(className)), layers_(std::move(layers)) {}

// Null when the current controller is not a lobby, for example while another scene's controller is
// in place, so callers have to test the result.
LobbyParentController* LobbyParentController::Instance() {
    return dynamic_cast<LobbyParentController*>(ParentController::Instance());
}

// Empty until Init has run, and still empty after it when layer 2 is missing.
PlayNowButtons* LobbyParentController::playNowButtons() const {
    return playNowButtons_.get();
}
NoLimit_BootSel* LobbyParentController::noLimiBootSel() const {
    return noLimiBootSel_.get();
}
Variation_bootSel* LobbyParentController::variationBootSel() const {
    return variationBootSel_.get();
}
void LobbyParentController::setVariationBootSel(Variation_bootSel* picker) {
    variationBootSel_ = picker;
}
// Filled by onSceneLoad or ShowBtnShrinkAnim rather than by Init, so it is null between start and
// the scene load.
engine::CanvasGroup* LobbyParentController::playNowCanvasGroup() const {
    return playNowCanvasGroup_.get();
}

// One function-local static shared by all lobbies, so an amount carried by onClaimDetailResponse
// is still there if a lobby created later shows the window.
ClaimAmounts& LobbyParentController::wideClaims() {
    static ClaimAmounts amounts;
    return amounts;
}

void LobbyParentController::start() {
    ParentController::start();
    // The native side's request for the audio consent goes to whichever lobby is current.
    platform::PlatformHooks::instance().showZaprCustomPopup = [] {
        // The lambda captures no this and looks the lobby up at each call, so it can never reach a
        // destroyed one; with no current lobby the request does nothing.
        if (LobbyParentController* lobby = Instance())
            lobby->showZaprCustomPopup();
    };
    Init();
}

void LobbyParentController::onDestroy() {
    // A bar still lifted onto the popup canvas, which outlives the scene, leaves with its lobby.
    if (LobbyPlayerProfile* bar = LobbyPlayerProfile::instance())
        bar->returnToOwnLayer();
    ParentController::onDestroy();
}

void LobbyParentController::Init() {
    auto& game = shell::GameData::instance();
    // The lobby has no table open, so the ids of an earlier table must not carry over into it.
    game.setCurrTableID(0);
    game.currTemplateID = 0;
    auto& prefabs = shell::PrefabInstantiator::Instance();
    if (engine::Node* layer2 = layers_.layer2.get()) {
        // The strip comes first because the rest of the class reaches the play buttons through
        // playNowButtons_. If layer 2 is missing the reference stays empty and later uses skip
        // their work.
        playNowButtons_ = prefabs.getLoadedPrefab<PlayNowButtons>(layer2, true);
        if (!playNowButtons_) {
            // Without the asset loader the strip is built in place.
            engine::Node& strip = layer2->addChild("PlayNowButtons");
            PlayNowButtons::build(strip);
            playNowButtons_ = strip.getComponent<PlayNowButtons>();
        }
    }
    // The results are dropped on purpose: later code finds both bars through their own instance()
    // calls.
    placed<LobbyPlayerProfile>(layers_.layer1.get(), true);
    placed<LobbyHeader>(layers_.layer1.get(), true);
    // A toast stands between the player's panel and the header's buttons.
    if (engine::Node* layer1 = layers_.layer1.get())
        shell::ToastMessageScript::keepClearOf(*layer1);
    // The play buttons' looks are a fixed table (LobbySprites) read by the buttons; nothing to place.
    auto& roles = shell::LobbyPopupRoles::instance();
    roles.placeFreeChipsButton(layers_.layer1.get());
    roles.placeBuyNowButton(layers_.layer1.get());
    if (roles.placeTargetDeal(layers_.layer1.get())) {
        // A running deal takes the corner the video-ad button would use.
        shell::WidgetRoles::instance().videoAdLobbyButton->hide();
    } else {
        // Cancelling first leaves one pending timer even if Init runs again within the second.
        engine().scheduler().cancel(*this, "CheckCurrentSceneIndex");
        // gameId is read when the timer fires, so the request names the game that is current a
        // second later, not the one at scheduling time.
        engine().scheduler().invoke(*this, "CheckCurrentSceneIndex", 1.0f, [this] {
            CM::VideoToShowReq request;
            request.gameId = shell::GameData::instance().gameId;
            send(request);
        });
    }
    roles.placeLobbyBonus(layers_.layer1.get());
    // Created inactive. Unlike the strip there is no in-place build here, so noLimiBootSel_ stays
    // null when the loader returns nothing.
    noLimiBootSel_ = prefabs.getLoadedPrefab<NoLimit_BootSel>(popupLayer(1), false);
    roles.placeInviteFriends();
}

void LobbyParentController::resetPlayerProfilePosition() {
    // Found by its tag: once moved off layer 1 it is no longer under it.
    LobbyPlayerProfile* profile = LobbyPlayerProfile::instance();
    // The tag search is the fallback for when no profile instance is registered.
    engine::Node* bar = profile ? &profile->node() : engine().findWithTag(LobbyPlayerProfile::kTag);
    engine::Node* layer1 = layers_.layer1.get();
    // A bar already on layer 1 is left alone, so repeated calls change nothing.
    if (bar && layer1 && bar->parent() != layer1)
        bar->setParent(layer1, true);
}

void LobbyParentController::onABFeatures(const CM::ABFeatures& abFeatures) {
    showLog(CLASSNAME + " : onABFeatures");
    ParentController::onABFeatures(abFeatures);
}

// The base class runs first, then come the immediate popups, then the requests, and last the
// delayed work. The load data is read only during this call; the timers capture just this.
void LobbyParentController::onSceneLoad(const Dictionary& loadData) {
    ParentController::onSceneLoad(loadData);
    auto& game = shell::GameData::instance();
    if (auto* ads = platform::VideoAdHandler::instance())
        ads->initAdmob();
    if (game.isSwitchGame)
        clearPredefinedChatData();
    if (PlayNowButtons* strip = playNowButtons_.get()) {
        playNowCanvasGroup_ = strip->fadeGroup();
        // The strip starts invisible; LogoAnimFunc later fades the same group back to 1. The group
        // is fetched here because both LogoAnimFunc and ShowBtnShrinkAnim work on
        // playNowCanvasGroup_.
        if (auto* fade = playNowCanvasGroup_.get())
            fade->setAlpha(0);
    }
    // The bool results of this call and of addBonusWindow are ignored, since a missing deal or an
    // empty bonus list must not stop the rest of the load.
    showTargetPopup();
    addPlayNowButtons();
    addBonusWindow();
    // The offer flag is read only inside this branch, so a switch offer comes back here only for a
    // player who was also booted out.
    if (loadFlag(loadData, shell::NameConstants::BOOT_OUT)) {
        if (services().views)
            services().views->showInformation("Booted Out", "You are Booted Out\nas you missed your turn",
                                              "Okay", {});
        // The offer the table had open comes back in the lobby's form.
        if (loadFlag(loadData, shell::NameConstants::SWITCH_OFFER_OPEN))
            onSwitchPopupRes();
    }
    sendTemplateRequest();
    const int16_t prev = prevSceneIndex();
    // False marks this as a plain lobby entry rather than a bonus claim, so the previous scene
    // helps decide which popup list is asked for, if any.
    requestForRateUsPopup(false, prev);
    auto& scheduler = engine().scheduler();
    scheduler.invoke(*this, "LobbyLoaded", kLoadedDelay, [this] { LobbyLoaded(); });
    // Uses the same delay as LobbyLoaded, but is set only when the rules accept the scene the
    // player came from.
    if (LobbyEntryRules::tracksLobbyData(prev))
        scheduler.invoke(*this, "trackGameLobbyData", kLoadedDelay, [this] { trackGameLobbyData(); });
    scheduler.invoke(*this, "OtherGamesVisible", kOtherGamesDelay, [this] {
        try {
            const LobbyPlayerProfile* bar = LobbyPlayerProfile::instance();
            const engine::Button* back = bar ? bar->parts().backToLobby.get() : nullptr;
            // activeInHierarchy also needs the button's parents to be active, so a button inside a
            // hidden bar is reported as "False", and so is a missing bar.
            const bool visible = back && back->node().activeInHierarchy();
            services().track({"", visible ? "True" : "False",
                              shell::GamePlayUtils::instance().getTrackGameID(), "OtherGamesVisible",
                              chipsText()});
        } catch (const std::exception&) {
            // The tracking is best effort; the consent call below runs regardless.
        }
        zaprHandling();
    });
    const auto mega = game.getSocketMessage<CM::MegaBonusDetails>();
    // Announces a new mega bonus once: the stored flag is set before the popup opens, so the next
    // scene load skips it. The intermediate and expiry flags go back to false together with it, so
    // marks left by an earlier bonus do not count for this one.
    if (game.isMegaBonusEnabled && mega && mega->isNew &&
        !shell::LocalStorageUtility::getBooleanValue("isMegaBonusNewInfoShown")) {
        shell::LocalStorageUtility::storeLocally("isMegaBonusNewInfoShown", true);
        shell::LocalStorageUtility::storeLocally("isMegaBonusIntermediateShown", false);
        shell::LocalStorageUtility::storeLocally("isMegaBonusExpiryShown", false);
        showMegaBonusPopUp();
    }
    login::MobileVerificationFlow::onLobbySceneLoad(*this);
}

// ---- bonus windows ----

bool LobbyParentController::addBonusWindow() {
    // Opens at most one window and returns true only if it did. It is called on scene load, after
    // a claim, and again from the close callback of each bonus window, which is how the queue
    // drains.
    auto& game = shell::GameData::instance();
    // Two levels of empty: no outer value means no list at all, an empty element means a null
    // record. Null records keep their place so that the indexes in the returned step fit bonusInfo
    // directly.
    std::optional<std::vector<std::optional<int64_t>>> types;
    if (game.bonusInfo) {
        types.emplace();
        for (const auto& record : *game.bonusInfo)
            types->push_back(record ? std::optional<int64_t>(record->bonusType) : std::nullopt);
    }
    const auto step = BonusQueue::next(shell::LobbyPopupRoles::instance().bonusWindowShowing(), types);
    // Nothing is erased on this path, so queued records wait until the open window's close
    // callback calls here again.
    if (step.kind == BonusQueue::Kind::WindowOpen || step.kind == BonusQueue::Kind::NoList)
        return false;
    std::optional<CM::BonusInfo> shown;
    // Copied before the erasing below, which would destroy or move the original. The chosen index
    // has to point at a non-null record, because both levels are dereferenced unchecked.
    if (step.show)
        shown = *(*game.bonusInfo)[*step.show];
    std::vector<std::size_t> remove = step.dropped;
    if (step.show)
        remove.push_back(*step.show);
    // Sorting through reverse iterators gives descending order, so each erase leaves the smaller
    // indexes valid. With 0 and 1 dropped and 2 shown the order is 2, 1, 0; erasing 0 first would
    // have moved the shown record to index 1.
    std::sort(remove.rbegin(), remove.rend());
    for (std::size_t index : remove) {
        // The shown record leaves the list without a log line. When step.show is empty, any index
        // compares unequal to it, so every removal is logged.
        if (index != step.show)
            showLog(
                className() + " : bonus record of type " +
                ((*game.bonusInfo)[index] ? std::to_string((*game.bonusInfo)[index]->bonusType) : "none") +
                " cannot be shown; dropped");
        game.bonusInfo->erase(game.bonusInfo->begin() + static_cast<std::ptrdiff_t>(index));
    }
    // With no window there is no close callback to update the balance, so it is refreshed right
    // away in the plain form.
    if (!shown) {
        refreshProfile(false);
        return false;
    }
    int64_t chips = shown->chipAmount;
    // A daily record made from a claim had its amount passed through narrow, so wideClaims, which
    // was given the full figure, decides what the window shows. Other types use the record's own
    // amount.
    if (shown->bonusType == BonusQueue::kDaily)
        chips = wideClaims().shownChips(shown->chipAmount);
    showLobbyBonosWindow(shown->bonusType, "", chips, shown->forceToken, nullptr);
    return true;
}

void LobbyParentController::removeBonusOfType(int64_t type) {
    auto& list = shell::GameData::instance().bonusInfo;
    if (!list)
        return;
    // Removes the first match only and skips null records: types 1, 3, 3 with type 3 leave 1, 3.
    // No match leaves the list unchanged.
    auto it =
        std::find_if(list->begin(), list->end(), [&](const auto& r) { return r && r->bonusType == type; });
    if (it != list->end())
        list->erase(it);
}

void LobbyParentController::showLobbyBonosWindow(int64_t bonusType, const std::string& bonusMessage,
                                                 int64_t chipsVal, int64_t hammer, engine::Node* layer) {
    // The window may close after this lobby is destroyed, so the callback holds a Ref and gives up
    // when it has gone empty. A null layer means popup layer 1.
    engine::Ref<LobbyParentController> self(this);
    shell::LobbyPopupRoles::instance().showBonusWindow(
        bonusType, bonusMessage, chipsVal, hammer, layer ? layer : popupLayer(1), kBonusAutoClose, [self] {
            LobbyParentController* lobby = self.get();
            if (!lobby)
                return;
            // Asks for the next window before looking at the list. A record leaves the list when
            // its window opens, so with two queued records, opening the second already empties the
            // list and triggers the refresh, and closing it triggers the refresh again.
            lobby->addBonusWindow();
            const auto& list = shell::GameData::instance().bonusInfo;
            if (!list || list->empty())
                lobby->refreshProfile(true);
        });
}

// Both ways update the profile bar; afterBonus picks the bonus form that follows a closed bonus
// window, while false is the plain update.
void LobbyParentController::refreshProfile(bool afterBonus) {
    if (LobbyPlayerProfile* bar = LobbyPlayerProfile::instance()) {
        if (afterBonus)
            bar->updateChipsBonus();
        else
            bar->updateChips(true);
    }
    // Runs when set, even if there is no profile bar.
    if (profileChipsRefresh)
        profileChipsRefresh(afterBonus);
}

void LobbyParentController::onClaimDetailResponse(const CM::ClaimDetailResponse& r) {
    // A claim whose chips do not call for a window goes straight on to the popup request, marked
    // as a bonus claim; the previous scene is then passed as 0.
    if (!ClaimAmounts::opensWindow(r.chipsStck)) {
        requestForRateUsPopup(true, 0);
        return;
    }
    try {
        // The claim is recast as a daily bonus record so that it takes its turn in the same queue
        // as the bonuses already waiting.
        CM::BonusInfo bonus;
        bonus.bonusType = BonusQueue::kDaily;
        bonus.receiverID = r.receiverID;
        bonus.playerID = r.playerID;
        bonus.chipAmount = ClaimAmounts::narrow(r.chipsStck);
        bonus.secChipAmount = ClaimAmounts::narrow(r.goldChips);
        bonus.forceToken = r.forceToken;
        bonus.statusPoint = r.statusPoint;
        bonus.multiplier = r.multiplier;
        bonus.previousChips = r.previousChips;
        bonus.previousforceToken = r.previodforceToken;
        // Keeps the full chip amount next to the narrowed one in the record. It must come before
        // addBonusWindow, which may read it at once.
        wideClaims().carry(r.chipsStck);
        auto& list = shell::GameData::instance().bonusInfo;
        // Without a list addBonusWindow would return early, so the first claim creates it.
        if (!list)
            list.emplace();
        list->push_back(bonus);
        // If another bonus window is open, the record simply waits for that window's close
        // callback.
        addBonusWindow();
        // Claims without force tokens are not tracked here. The last field is the stored account's
        // token total, or empty when no account details have arrived.
        if (r.forceToken > 0) {
            const auto account = shell::GameData::instance().getSocketMessage<CM::AccountDetailResponse>();
            services().track({"ForceTokens", "", std::to_string(r.forceToken), "ForceBonus",
                              account ? std::to_string(account->forceToken) : ""});
        }
    } catch (const std::exception& e) {
        // The error ends here instead of reaching the message dispatch; a record already pushed
        // stays queued.
        showLog("ClaimDetailResponse Error : " + std::string(e.what()));
    }
}

// ---- popup lists ----

void LobbyParentController::requestForRateUsPopup(bool isBonusClaim, int16_t prevSceneIndex) {
    // The rules may return nothing, and then no request goes out. Scene load calls this with false
    // and the real previous scene, a claim without a window with true and 0.
    const auto args =
        LobbyEntryRules::popupRequest(isBonusClaim, prevSceneIndex, shell::GameData::instance().gameId);
    if (!args)
        return;
    CM::PopupRequest request;
    request.gid = args->gid;
    request.contextType = args->contextType;
    request.playerID = shell::UserData::instance().playerID;
    send(request);
}

namespace {
// Keeps null entries as empty elements and tells a missing list (no value) apart from an empty one
// (a vector of size 0), so the plan can treat them differently.
std::optional<std::vector<std::optional<int32_t>>> popupTypes(const CM::PopupList& list) {
    if (!list.popupMessages)
        return std::nullopt;
    std::vector<std::optional<int32_t>> types;
    for (const auto& p : *list.popupMessages)
        types.push_back(p ? std::optional<int32_t>(p->type) : std::nullopt);
    return types;
}
}  // namespace

void LobbyParentController::VideoAdsAutoPopup(const CM::PopupList& list) {
    // Counted now and captured as a plain int, because the list is only a reference and may be
    // gone when the timer fires.
    const int offers = PopupListPlan::plan(popupTypes(list), false, isSwitchLobbyShown_).videoAdOffers;
    // Sent before the one-second wait, which gives the answer time to reach ShowVideoResponse and
    // set the flag the timer tests.
    CM::VideoToShowReq request;
    request.gameId = shell::GameData::instance().gameId;
    send(request);
    // Restarted, never run twice: the newer list replaces a pending one.
    engine().scheduler().cancel(*this, "VideoAdsAutoPopup");
    engine().scheduler().invoke(*this, "VideoAdsAutoPopup", 1.0f, [offers] {
        // The handler and its flag are read at firing time, so an answer that turned video off in
        // the meantime suppresses the offers.
        auto* ads = platform::VideoAdHandler::instance();
        for (int i = 0; i < offers; ++i)
            if (ads && ads->showAdButtonInAwesomePopup)
                shell::LobbyPopupRoles::instance().showFreeChipsVideoAd();
    });
}

void LobbyParentController::showAutoRateUsPopup(const CM::PopupList& list) {
    // The plan also takes isSwitchLobbyShown_, which turns true once a switch offer has opened in
    // this lobby, so the count can depend on that as well as on the list. A count of 0 skips the
    // loop.
    const int shows = PopupListPlan::plan(popupTypes(list), false, isSwitchLobbyShown_).rateUsShows;
    for (int i = 0; i < shows; ++i)
        showRateUsPopup(true);
}

void LobbyParentController::showAutoInviteFriendPopup(const CM::PopupList& list) {
    const int shows = PopupListPlan::plan(popupTypes(list), false, isSwitchLobbyShown_).inviteShows;
    for (int i = 0; i < shows; ++i)
        showInviteFriendPopUp();
}

void LobbyParentController::showRateUsPopup(bool /*isShow*/) {
    shell::LobbyPopupRoles::instance().showRateUs();
    const int scene = currentScene();
    // The tag is joined to the game id for tracking: game 2 in scene 6 sends "2/R_Lobby", and in a
    // scene without a tag just "2/".
    const char* tag = scene == 3   ? "M_Lobby"
                      : scene == 4 ? "TP_Lobby"
                      : scene == 6 ? "R_Lobby"
                      : scene == 8 ? "P_Lobby"
                                   : "";
    services().track(
        {"", "", std::to_string(shell::GameData::instance().gameId) + "/" + tag, "RateUsShown", ""});
}

void LobbyParentController::showInviteFriendBonusPopup(const CM::InviteFriendBonusPopup& popup) {
    if (popup.bonusAmt > 0)
        shell::LobbyPopupRoles::instance().showInviteFriendBonus(popup.bonusAmt);
}

void LobbyParentController::ShowVideoResponse(const CM::VideoToShowResponse& response) {
    // The locally stored flag overrides a refusal: with showVideo false and the flag true, the
    // button is still enabled.
    bool show = response.showVideo || shell::LocalStorageUtility::getBooleanValue("DID_VIDEO_ONCEWATCHED");
    auto* ads = platform::VideoAdHandler::instance();
    if (!show) {
        if (ads) {
            ads->adButtonToDisplay = false;
            ads->showAdButtonInAwesomePopup = false;
        }
        shell::LocalStorageUtility::storeLocally("DID_VIDEO_ONCEWATCHED", false);
        return;
    }
    services().track({"Lobby", "", "VideoAd", "VideoAdEnabled", ""});
    // The second flag is the one VideoAdsAutoPopup tests before each offer. The tracking above
    // goes out even when there is no ad handler to set flags on.
    if (ads) {
        ads->adButtonToDisplay = true;
        ads->showAdButtonInAwesomePopup = true;
    }
}

// ---- verification, back key, resume ----

void LobbyParentController::showNumberChangePopUp(const CM::MobileVerificationPopup& popup) {
    login::MobileVerificationFlow::showNumberChangePopUp(popup);
}

void LobbyParentController::showOtpPopup(const CM::MobileVerificationOTPConfig& config) {
    login::MobileVerificationFlow::showOtpPopup(config);
}

void LobbyParentController::showMobileVerificationBonusPopup(const CM::MobileVerificationResponse& response) {
    // The bonus arrives later through a callback, so the lobby is held by a Ref and not by this.
    // The window opens on layer 3 with a hammer value of 0, and closing it goes on to any queued
    // bonus.
    engine::Ref<LobbyParentController> self(this);
    login::MobileVerificationFlow::showMobileVerificationBonusPopup(response, [self](int64_t chips) {
        if (LobbyParentController* lobby = self.get())
            lobby->showLobbyBonosWindow(kVerifiedNumberBonus, "Congrats!\n You've got", chips, 0,
                                        popupLayer(3));
    });
}

void LobbyParentController::onBackKeyPressed() {
    try {
        const int scene = currentScene();
        // Outside the main lobby the checks run from the topmost concern down: an open switch-game
        // panel or OTP popup swallows the key, then a visible back button is used as if tapped,
        // and only then does the base handling apply. The main lobby goes straight to the base.
        if (scene != shell::GameConstants::MAIN_LOBBY_SCENE) {
            shell::PopupLayer* layers = shell::PopupLayer::Instance();
            engine::Node* switchGame = layers ? layers->switchGameObj() : nullptr;
            if (switchGame && switchGame->activeInHierarchy())
                return;
            const engine::Component* otp = shell::PrefabInstantiator::Instance().liveInstance("OtpPopup");
            if (otp && otp->isActiveAndEnabled())
                return;
            LobbyPlayerProfile* bar = LobbyPlayerProfile::instance();
            engine::Button* back = bar ? bar->parts().backToLobby.get() : nullptr;
            if (back && back->node().activeInHierarchy()) {
                bar->backToLobbyClicked();
                return;
            }
        }
        ParentController::onBackKeyPressed();
    } catch (const std::exception&) {
        // A back key never takes the lobby down.
    }
}

// ---- coin and chip notices ----

const char* LobbyParentController::conversionKey(int sceneIndex) {
    // Gives the local storage key that marks the conversion notice as seen for that lobby. Null
    // means the scene has no such notice, so callers test it before reading storage.
    switch (sceneIndex) {
        case shell::GameConstants::QXT_LOBBY_SCENE:
            return "ConversionNUJQXT";
        case shell::GameConstants::QZ_LOBBY_SCENE:
            return "ConversionNUJQZ";
        case shell::GameConstants::POKER_LOBBY_SCENE:
            return "ConversionNUJWQ";
        default:
            return nullptr;
    }
}

// Decided by an exact match of the package identifier, not by the game or scene now open.
bool LobbyParentController::rummyEdition() {
    const std::string& package = shell::GameData::instance().app.packageIdentifier;
    return package == shell::GameConstants::QZ_PACKAGE_ANDROID ||
           package == shell::GameConstants::QZ_PACKAGE_IOS;
}

// Needs both the edition and a stored lobby change with gid 2; without that message the answer is
// false.
bool LobbyParentController::openedIntoRummy() {
    if (!rummyEdition())
        return false;
    const auto change = shell::GameData::instance().getSocketMessage<CM::ChangeLobbyMessage>();
    return change && change->gid == 2;
}

// False also when no module is registered for that game.
bool LobbyParentController::upgradeOfferStored() {
    const shell::GameModule* rummy =
        shell::GameRegistry::instance().forGame(shell::GameConstants::QZ_GAME_ID);
    return rummy && rummy->upgradeOfferStored();
}

// The message serves only as a trigger and its fields are not read. The notice opens if the
// current scene has a key and that key is not yet stored as true.
void LobbyParentController::handleAccDetResponce(const CM::AccountDetailResponse&) {
    const char* key = conversionKey(currentScene());
    if (key && !shell::LocalStorageUtility::getBooleanValue(key))
        showConversionAnimPopup();
}

void LobbyParentController::showConversionAnimPopup() {
    if (currentScene() == shell::GameConstants::MAIN_LOBBY_SCENE)
        return;
    const auto change = shell::GameData::instance().getSocketMessage<CM::ChangeLobbyMessage>();
    // This check does not look at the edition, so unlike openedIntoRummy a stored change to gid 2
    // stops the notice in every package.
    if (change && change->gid == 2)
        return;
    // Placed inactive so that the open point, durations and close callback are all set before
    // showPopup starts the opening.
    ConversionAnimPopup* popup = placed<ConversionAnimPopup>(popupLayer(1), false);
    if (!popup)
        return;
    if (LobbyHeader* header = LobbyHeader::instance())
        popup->setOpenClosePoint(header->InfoButton());
    popup->setOpenFromPointDuration(ConversionAnimPopup::kOpenCloseSeconds);
    popup->setCloseToPointDuration(ConversionAnimPopup::kOpenCloseSeconds);
    // The bar is looked up when the popup closes, since the one present now may be gone by then.
    popup->setPopupCloseCallback([] {
        if (LobbyPlayerProfile* bar = LobbyPlayerProfile::instance())
            bar->resetChipsPosition(true);
    });
    popup->showPopup(ConversionAnimPopup::kAutoClose);
    popup->setData();
}

void LobbyParentController::showConversionPopup(const CM::CommonAccountUxResponse& response) {
    // Type 1 opens the summary and type 2 the information popup; any other type is ignored.
    if (response.type == 1) {
        ConversionPopup* popup = placed<ConversionPopup>(popupLayer(2), false);
        if (!popup)
            return;
        if (LobbyHeader* header = LobbyHeader::instance())
            popup->setOpenClosePoint(header->InfoButton());
        // A summary without rows has nothing to show and stays closed.
        if (popup->setData(response))
            popup->showPopup(ConversionPopup::kAutoClose);
    } else if (response.type == 2) {
        if (ConversionInfoPopupScript* popup = placed<ConversionInfoPopupScript>(popupLayer(2), false)) {
            popup->setData(response);
            popup->showPopup(0);
        }
    }
}

void LobbyParentController::onAppResume(int64_t pauseTime) {
    ParentController::onAppResume(pauseTime);
    if (PlayNowButtons* strip = playNowButtons_.get())
        strip->onAppResume(pauseTime);
    shell::LobbyPopupRoles::instance().onLobbyResume(pauseTime);
    login::MobileVerificationFlow::onAppResume();
}

void LobbyParentController::onLobbyList(const CM::LobbyItemList& lobbyList) {
    ParentController::onLobbyList(lobbyList);
    // addPlayNowButtons takes no list, so it can only work from the new one if the base handler
    // has run before it.
    addPlayNowButtons();
}

void LobbyParentController::megaBonusDetailsHandler(const CM::MegaBonusDetails&) {
    // Only turns tags on, and only for buttons whose own data asks for one;
    // megaBonusClaimResponseHandler turns them off. Entries in the strip can be empty references,
    // hence the test on b.
    if (PlayNowButtons* strip = playNowButtons_.get())
        for (const auto& ref : strip->getButtons())
            if (PlayButton* b = ref.get(); b && b->getButtonData().showMegaBonusTag)
                b->ShowMegaBonusTag(true);
}

engine::Node* LobbyParentController::balanceChip() {
    LobbyPlayerProfile* profile = LobbyPlayerProfile::instance();
    return profile ? profile->getChipIcon() : nullptr;
}

void LobbyParentController::megaBonusClaimResponseHandler(const CM::MegaBonusClaimResponse& response) {
    // Clears the tag on every button, whichever game the claim was for.
    if (PlayNowButtons* strip = playNowButtons_.get())
        for (const auto& ref : strip->getButtons())
            if (PlayButton* b = ref.get())
                b->ShowMegaBonusTag(false);
    shell::LobbyPopupRoles::instance().showMegaBonusGotBonus(response.gid, response.rewardAmt);
    // Once the details are removed megaBonusTagOn returns false for every lobby, so buttons
    // checked later stay untagged.
    shell::GameData::instance().removeSocketMessage<CM::MegaBonusDetails>();
}

// ---- target deal, ad-hoc news, logo ----

bool LobbyParentController::showTargetPopup() {
    const auto deal = shell::GameData::instance().getSocketMessage<CM::TargetDealConfigResponse>();
    if (!deal)
        return false;
    auto& roles = shell::LobbyPopupRoles::instance();
    if (deal->dealId == 0)
        roles.hideTargetDealButton();
    // At least one millisecond has to remain: an expiry of 5000 passes at 4999 (difference 1) and
    // fails at 5000 (difference 0). The expiry must be on the same scale as this clock, local
    // milliseconds since year 1.
    if (engine::AmountMath::sub(deal->dealExpiryTime, engine().clock().localMillisSince0001()) < 1)
        return false;
    roles.setTargetDeal(*deal, layers_.layer1.get());
    // Opens by itself only if the rules accept the previous scene, the deal is not already showing
    // and no switch offer was opened in this lobby. Otherwise the deal is still set on its button
    // and the method returns true.
    if (LobbyEntryRules::targetDealAutoOpens(prevSceneIndex()) && !roles.targetDealShowing() &&
        !isSwitchLobbyShown_) {
        roles.openTargetDeal();
        if (auto* ads = platform::VideoAdHandler::instance())
            ads->adButtonToDisplay = false;
    }
    return true;
}

void LobbyParentController::showAdhocPopup() {
    auto& game = shell::GameData::instance();
    // Without a stored message neither the icon nor the popup appears.
    if (!game.getSocketMessage<CM::AdhocMessageResponse>())
        return;
    auto& roles = shell::LobbyPopupRoles::instance();
    roles.placeAdhocIcon(layers_.layer1.get());
    // Opens by itself once a run.
    if (!game.isAdhocShow) {
        roles.openAdhocPopup();
        showCustomPermissionWindow();
        // The flag lives in GameData, not in this controller, so a lobby created later in the same
        // run places the icon but does not open the popup again.
        game.isAdhocShow = true;
    }
}

// The popupLayer parameter hides the helper function of the same name inside this method.
void LobbyParentController::checkForReturningBonusPopup(int popupLayer, int siblingIndex) {
    const auto& game = shell::GameData::instance();
    if (!game.returningBonusResponse)
        return;
    using LS = shell::LocalStorageUtility;
    // A new user is left out unless isComingFromGS is set; everyone else qualifies. The stored
    // flag then stops the popup from being shown again, also on later runs.
    if ((!game.isNewUser || game.isComingFromGS) &&
        !LS::getBooleanValue(shell::NameConstants::RETURNING_BONUS_POPUP_SHOWN)) {
        shell::LobbyPopupRoles::instance().showReturningBonus(*game.returningBonusResponse, popupLayer,
                                                              siblingIndex);
        LS::storeLocally(shell::NameConstants::RETURNING_BONUS_POPUP_SHOWN, true);
    }
}

void LobbyParentController::showAdhocMaxPopup() {
    shell::GamePlayUtils::playButtonClickSound();
    shell::LobbyPopupRoles::instance().openAdhocPopup();
}

void LobbyParentController::LogoAnimFunc(engine::Animator* mainLogoAnimator, engine::Node* gameNameBanner,
                                         const std::string& gameName) {
    const bool edition = rummyEdition();
    // In the rummy edition the animator is not started for the game name "rummy"; every other
    // combination starts it.
    if (mainLogoAnimator && !(edition && gameName == "rummy"))
        mainLogoAnimator->setEnabled(true);
    // The callbacks run later, when the banner may already be destroyed, so they hold a Ref and
    // test it each time.
    engine::Ref<engine::Node> banner(gameNameBanner);
    // Worked out now and captured, so a scene change during the wait does not alter the choice.
    const bool showBanner = !(edition && currentScene() == shell::GameConstants::QZ_LOBBY_SCENE);
    auto& tweens = engine().tweens();
    engine::SequenceHandle seq = tweens.sequence();
    // After 0.3 s the banner appears and grows towards 1.4 while the play strip fades in and the
    // sound plays; a further 0.2 s on, the banner is brought back to 1.0.
    seq.appendInterval(0.3f);
    seq.appendCallback([this, banner, showBanner] {
        auto& t = engine().tweens();
        if (engine::Node* b = banner.get()) {
            b->setActive(showBanner);
            t.scale(*b, 1.4f, 0.3f);
        }
        // Undoes the alpha of 0 set in onSceneLoad; until this runs the strip stays invisible.
        if (auto* fade = playNowCanvasGroup_.get())
            t.fade(*fade, 1, 0.3f);
        if (shell::AudioPlayer* player = shell::AudioPlayer::instance())
            player->playSound(shell::AudioPlayer::Lobby_Banner_Appear, 0);
    });
    seq.appendInterval(0.2f);
    seq.appendCallback([this, banner] {
        if (engine::Node* b = banner.get())
            engine().tweens().scale(*b, 1.0f, 0.2f);
    });
    // Both callbacks use this, so the sequence is given the controller as its target.
    seq.setTarget(this);
}

// ---- templates, Zapr, tracking ----

void LobbyParentController::sendTemplateRequest() {
    CM::GetAllTemplate request;
    request.gameId = shell::GameData::instance().gameId;
    send(request);
}

void LobbyParentController::zaprHandling() {
    const auto features = shell::GameData::instance().getSocketMessage<CM::ABFeatures>();
    // Returning before the flag is cleared matters: if the features have not arrived yet, the
    // first launch is still pending and a later lobby load tries again.
    if (!features || !shell::LocalStorageUtility::getBooleanValue("ZAPR_FIRSTLAUNCH"))
        return;
    // Used up even when ZaprEnabled is false, so the native call is considered only once per
    // stored flag.
    shell::LocalStorageUtility::storeLocally("ZAPR_FIRSTLAUNCH", false);
    if (features->ZaprEnabled)
        platform::NativeCall::Instance().zaprHandling(true);
}

void LobbyParentController::showZaprCustomPopup() {
    const auto features = shell::GameData::instance().getSocketMessage<CM::ABFeatures>();
    const int scene = currentScene();
    const char* conversionKey = scene == 4   ? "ConversionNUJQXT"
                                : scene == 6 ? "ConversionNUJQZ"
                                : scene == 8 ? "ConversionNUJWQ"
                                             : nullptr;
    // Holds the consent popup back while the lobby's conversion notice is still unseen. An
    // exchange rate of 1, missing features or a scene without a key lets it through.
    if (conversionKey && features && features->exchangeRate != 1 &&
        !shell::LocalStorageUtility::getBooleanValue(conversionKey))
        return;
    // The default limits apply until the server has sent its own.
    ZaprCooloff::Limits limits;
    if (const auto details = shell::GameData::instance().getSocketMessage<CM::ZaprDetails>())
        limits = {details->popUpDisplayCount, details->coolOffHours};
    const int32_t count = shell::LocalStorageUtility::getIntValue("ZAPR_COUNT");
    const int64_t now = engine().clock().utcSecondsSince1970();
    switch (
        ZaprCooloff::decide(shell::LocalStorageUtility::getStringValue("ZAPR_COOLOFF"), count, now, limits)) {
        case ZaprCooloff::Decision::Show:
            // Tracks the count before this showing: the first one sends "0" and stores 1.
            services().track({"Zapr", "", std::to_string(count), "ZaprPermissionPopupSeen", ""});
            shell::LocalStorageUtility::storeLocally("ZAPR_COUNT", count + 1);
            // The count and time are stored before the popup is loaded, so the attempt counts even
            // if the loader returns none. The next call passes this time back to decide.
            shell::LocalStorageUtility::storeLocally("ZAPR_COOLOFF", ZaprCooloff::storedForm(now));
            if (auto* popup =
                    shell::PrefabInstantiator::Instance().getLoadedPrefab<platform::ZaprInformationPopup>(
                        popupLayer(1), false))
                popup->showPopup();
            break;
        // Only tracked; the count and the stored time stay as they are.
        case ZaprCooloff::Decision::Denied:
            services().track({"Zapr", "", "", "ZaprPermissionDenied", ""});
            break;
        case ZaprCooloff::Decision::Nothing:
            break;
    }
}

void LobbyParentController::sendStoreTracking() {
    services().track({"Store", "Display", "Lobby", "StoreEntered", ""});
}

void LobbyParentController::showInfoPopup(float /*autoCloseTimeInSeconds*/) {
    // Opens nothing itself. It asks for type 2, the type showConversionPopup answers with the
    // information popup.
    CM::CommonAccountUxRequest request;
    request.type = 2;
    send(request);
}

void LobbyParentController::onSwitchPopupRes() {
    const shell::GameModule* game =
        shell::GameRegistry::instance().forGame(shell::GameData::instance().gameId);
    const auto offer = game ? game->storedSwitchPopUp() : std::nullopt;
    // With no module or no stored offer a default-constructed one is used, so the popup still
    // opens.
    onSwitchPopupRes(offer.value_or(shell::SwitchPopUpResponseCommon{}));
}

void LobbyParentController::onSwitchPopupRes(const shell::SwitchPopUpResponseCommon& offer) {
    engine::Node* layer2 = popupLayer(2);
    if (!layer2)
        return;
    // Set only once a layer is known to exist. From here on showTargetPopup no longer opens the
    // deal by itself, and the popup plans receive the flag too.
    isSwitchLobbyShown_ = true;
    SwithLobbyPopupScript& popup = SwithLobbyPopupScript::on(*layer2);
    popup.showPopup(offer.autoCloseSeconds());
    popup.setSwitchPopResData(offer);
}

void LobbyParentController::switchGameTable(int targetGameID) {
    // The id is used as the scene index and is cut to 16 bits, so it has to fit in an int16_t.
    shell::BaseController::SwitchScene(static_cast<int16_t>(targetGameID));
}

void LobbyParentController::ShowBtnShrinkAnim() {
    // Fetches the group again in case onSceneLoad has not stored it; without a strip the group
    // held so far is faded. This is the counterpart of the fade-in in LogoAnimFunc.
    if (PlayNowButtons* strip = playNowButtons_.get())
        playNowCanvasGroup_ = strip->fadeGroup();
    if (auto* fade = playNowCanvasGroup_.get())
        engine().tweens().fade(*fade, 0, 0.3f);
}

// An empty string means the account details are unknown, which tracking can tell apart from a real
// balance of "0".
std::string LobbyParentController::chipsText() const {
    auto& game = shell::GameData::instance();
    const auto account = game.getSocketMessage<CM::AccountDetailResponse>();
    return account ? std::to_string(account->chipsStck) : "";
}

std::string LobbyParentController::balanceText() const {
    const auto& game = shell::GameData::instance();
    // Game id 0, the main lobby, reports the tokens of its own response; any other id reports the
    // account's chips.
    if (game.gameId != 0)
        return chipsText();
    const auto lobby = game.getSocketMessage<CM::XJMainLobbyResponse>();
    return lobby ? std::to_string(lobby->tokens) : "";
}

void LobbyParentController::openNotEnoughChips(int64_t minBuyIn) {
    if (shell::SceneViews* views = services().views)
        views->showNotEnoughChips(minBuyIn);
    // Tracked even when there are no scene views to show the popup.
    trackNotEnoungChips(minBuyIn);
}

void LobbyParentController::openGameTable(int scene, int32_t tableIndex, int32_t tableType,
                                          int32_t templateId) {
    shell::BaseController::SwitchScene(
        scene, Dictionary{{shell::GamePlayConstants::TABLE_INDEX, std::any(tableIndex)},
                          {shell::GamePlayConstants::USER_SELECTED_TABLE_TYPE, std::any(tableType)},
                          {shell::GamePlayConstants::USER_SELECTED_TEMPLATE_ID, std::any(templateId)}});
}

void LobbyParentController::sendNLBootRequest(int16_t gameId, bool isVariation, bool recon) {
    CM::NLBootRequest request;
    request.gameId = gameId;
    request.variation = isVariation;
    request.recon = recon;
    request.isMultipleTable = false;
    send(request);
}

void LobbyParentController::trackNotEnoungChips(int64_t minBuyIn) {
    const auto& game = shell::GameData::instance();
    // The two forms order their fields differently: game 3 sends the minimum buy-in third and the
    // chips last, while the others send the chips second and leave the buy-in out.
    if (game.gameId == 3)
        services().track({"Store", "", std::to_string(minBuyIn), "InsufficientLoaded", chipsText()});
    else
        services().track({"InSufficientChips", chipsText(), shell::GamePlayUtils::instance().getTrackGameID(),
                          "StoreLoad", ""});
}

void LobbyParentController::LobbyLoaded() {
    const auto& game = shell::GameData::instance();
    // isSwitchGame tells an entry made by switching games ("Auto") from an ordinary one
    // ("Manual").
    services().track({game.isSwitchGame ? "Auto" : "Manual", "",
                      shell::GamePlayUtils::instance().getTrackGameID(), "EnterLobby", balanceText()});
}

void LobbyParentController::trackGameLobbyData() {
    const auto& game = shell::GameData::instance();
    const std::string tag = shell::GamePlayUtils::instance().getTrackGameID();
    const bool mainLobby = game.gameId == 0;
    // The main lobby always reports "1" here. Other lobbies report the exchange rate from the
    // features message, or an empty string if it has not arrived.
    std::string st3 = "1";
    if (!mainLobby) {
        const auto features = game.getSocketMessage<CM::ABFeatures>();
        st3 = features ? shell::ConversionUtility::plainForm(features->exchangeRate) : "";
    }
    // For game id 0 the name ends in "/LobbyExit", for any other in "/LobbyLoaded", each after the
    // tracking id.
    services().track({game.isSwitchGame ? "Auto" : "Manual", balanceText(), st3,
                      tag + (mainLobby ? "/LobbyExit" : "/LobbyLoaded"), ""});
}

}  // namespace lobby
