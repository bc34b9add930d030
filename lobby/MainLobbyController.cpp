/*
 * Runs the main lobby: resets per-game state on scene load, turns the server's item list into
 * tiles, and takes a tile press through asset loading to the chosen lobby scene. The tile table
 * ties both ends together, since the name put on a button is the string a press is looked up by.
 * Scene load hides the strip first and schedules its fade-in, then sends whatever requests are
 * due. Server answers are read from the shared GameData store, so a missing answer skips its step.
 * Strip fades share one tween group, which lets a press stop them together.
 */
#include "lobby/MainLobbyController.h"

#include <charconv>

#include "engine/AmountMath.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/TweenManager.h"
#include "lobby/widgets/LobbyPlayerProfile.h"
#include "lobby/widgets/PlayNowButtons.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/AdhocMessageResponse.h"
#include "messages/common/CommonMessage/ChangeLobbyMessage.h"
#include "messages/common/CommonMessage/Claim.h"
#include "messages/common/CommonMessage/CommonAccountUxRequest.h"
#include "messages/common/CommonMessage/GetAllTemplateResponse.h"
#include "messages/common/CommonMessage/MegaBonusDetails.h"
#include "messages/common/CommonMessage/NLBootResponse.h"
#include "messages/common/CommonMessage/QZUpgradeNUJSeen.h"
#include "messages/common/CommonMessage/ReturningBonusResponse.h"
#include "messages/common/CommonMessage/XJMainLobbyResponse.h"
#include "platform/attribution/AttributionTracker.h"
#include "platform/native/NativeCall.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/roles/LobbyPopupRoles.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/state/UserData.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/LocalStorageUtility.h"

namespace lobby {

namespace {
namespace CM = CommonMessage;
using shell::GameConstants;
using LS = shell::LocalStorageUtility;

// The flag alone does not stop the request: the stored user must also match the current player, so
// both keys are read and written together.
constexpr const char* kNoticeShownKey = "IsConversionNUJShown";
constexpr const char* kNoticeUserKey = "conversionUserId";

// The player the account request last went out for: decimal text (64 bits), or an integer kept by
// an earlier version.
std::optional<int64_t> noticeUser() {
    // The whole text must parse as a 64-bit number. Text such as "12x" or a number out of range
    // falls through to the integer entry, and with no entry the result is empty, which equals no
    // player.
    const std::string text = LS::getStringValue(kNoticeUserKey);
    int64_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (!text.empty() && error == std::errc() && end == text.data() + text.size())
        return id;
    if (LS::hasEntry(kNoticeUserKey))
        return LS::getIntValue(kNoticeUserKey);
    return std::nullopt;
}

bool isGameLobby(int scene) {
    return scene == GameConstants::QXT_LOBBY_SCENE || scene == GameConstants::QZ_LOBBY_SCENE ||
           scene == GameConstants::POKER_LOBBY_SCENE;
}
}  // namespace

// Button names must stay unique, as a press is matched by name alone.
const std::vector<MainLobbyController::Tile>& MainLobbyController::tileTable() {
    static const std::vector<Tile> tiles = {
        {1, "TEEN PATTI", GameConstants::QXT_GAME_ID, GameConstants::QXT_LOBBY_SCENE},
        {2, "RUMMY", GameConstants::QZ_GAME_ID, GameConstants::QZ_LOBBY_SCENE},
        {3, "POKER", GameConstants::POKER_GAME_ID, GameConstants::POKER_LOBBY_SCENE},
    };
    return tiles;
}

// Output follows the server's order, repeats included: {3, 9, 1} gives POKER then TEEN PATTI,
// because 9 matches no row.
std::vector<PlayButtonData> MainLobbyController::tilesFor(const std::vector<int32_t>& items) {
    const auto& game = shell::GameData::instance();
    const auto mega = game.getSocketMessage<CM::MegaBonusDetails>();
    std::vector<PlayButtonData> buttons;
    for (int32_t item : items)
        for (const Tile& tile : tileTable())
            if (tile.itemId == item) {
                PlayButtonData data;
                data.buttonName = tile.buttonName;
                data.fontSize = 40;
                data.showMegaBonusTag = mega && game.isMegaBonusEnabled && mega->gid == item;
                buttons.push_back(std::move(data));
            }
    return buttons;
}

// Null while the current scene's controller is of another type.
MainLobbyController* MainLobbyController::Instance() {
    return dynamic_cast<MainLobbyController*>(ParentController::Instance());
}

// Zero means that no game is chosen here; it is set after the base start, so it replaces whatever
// game id was stored before.
void MainLobbyController::start() {
    LobbyParentController::start();
    shell::GameData::instance().gameId = 0;
}

void MainLobbyController::onSceneLoad(const Dictionary& loadData) {
    LobbyParentController::onSceneLoad(loadData);
    auto& game = shell::GameData::instance();
    killConversionRelatedAnimation();
    // The strip starts invisible and stays so until the fade scheduled below: 0.35 s of delay plus
    // 0.8 s of fade, about 1.15 s in all.
    if (auto* fade = playNowCanvasGroup())
        fade->setAlpha(0);
    // Stake answers kept from an earlier lobby are dropped, so the next reader finds none until
    // new ones are stored.
    game.removeSocketMessage<CM::NLBootResponse>();
    game.removeSocketMessage<CM::GetAllTemplateResponse>();
    if (LobbyPlayerProfile* bar = LobbyPlayerProfile::instance())
        bar->updateChips(false);
    if (game.getSocketMessage<CM::AdhocMessageResponse>())
        showAdhocPopup();
    const int16_t prev = prevSceneIndex();
    // The claim is skipped on return from a game lobby. Otherwise it goes out once lastbonustime
    // is reached: a difference of 0 ms claims, 1 ms left does not. Without a main-lobby answer
    // nothing is sent.
    if (!isGameLobby(prev))
        if (const auto lobby = game.getSocketMessage<CM::XJMainLobbyResponse>())
            if (engine::AmountMath::sub(lobby->lastbonustime, engine().clock().localMillisSince0001()) <= 0) {
                CM::Claim claim;
                claim.gameId = game.gameId;
                send(claim);
            }
    requestAccountNoticeOnce();
    if (prev == 1 || prev == 2)
        platform::NativeCall::Instance().trackMultiPermision();
    clearPredefinedChatData();
    engine().scheduler().invoke(*this, "FadeAnimForButtons", kFadeInDelay, [this] { FadeAnimForButtons(); });
    sendQZtoXJNujSeen();
    // Behind the layer's other popups.
    checkForReturningBonusPopup(2, 0);
}

// One player is remembered at a time, so logins A, B, A on one device send three requests, while
// A, A sends one. The mark is written straight after sending, without waiting for an answer.
void MainLobbyController::requestAccountNoticeOnce() {
    const int64_t player = shell::UserData::instance().playerID;
    if (LS::getBooleanValue(kNoticeShownKey) && noticeUser() == player)
        return;
    CM::CommonAccountUxRequest request;
    request.type = 0;
    send(request);
    // Stored as text because a player id can need 64 bits.
    LS::storeLocally(kNoticeUserKey, std::to_string(player));
    LS::storeLocally(kNoticeShownKey, true);
}

void MainLobbyController::handleAccDetResponce(const CM::AccountDetailResponse& account) {
    LobbyParentController::handleAccDetResponce(account);
    // The bonus time is handed to the popup roles before addBonusWindow runs.
    const int64_t remaining =
        shell::GameData::instance().makeBonusTimeAbsolute(account.timeduration, engine().clock());
    shell::LobbyPopupRoles::instance().setLobbyBonusTime(remaining);
    // Besides the dispatcher's with every account answer, the main lobby sends its own.
    if (platform::AttributionTracker* tracker = platform::AttributionTracker::instance())
        tracker->trackReturningPlayer(account.dayReturnCount);
    addBonusWindow();
}

void MainLobbyController::addPlayNowButtons() {
    const auto lobby = shell::GameData::instance().getSocketMessage<CM::XJMainLobbyResponse>();
    PlayNowButtons* strip = playNowButtons();
    if (!lobby || !strip)
        return;
    // An answer without a list counts as an empty one and sets no tiles, whereas a missing answer
    // leaves the strip as it was.
    strip->setButtons(tilesFor(lobby->mainLobbyItemList.value_or(std::vector<int32_t>{})));
}

void MainLobbyController::playNowButtonClicked(const std::string& btnName) {
    // Only this lobby's own animations: popups and other owners keep theirs.
    engine().tweens().killGroup(kTweenGroup);
    engine().tweens().killTarget(this);
    const Tile* chosen = nullptr;
    for (const Tile& tile : tileTable())
        if (btnName == tile.buttonName)
            chosen = &tile;
    auto& services = shell::ControllerServices::instance();
    if (!chosen || !services.loadGameAssetsAsync)
        return;
    // Loading may finish after this lobby is gone, so the callback reaches it through the
    // reference and stops if that is empty. The scene and game id are copied for the same reason.
    engine::Ref<MainLobbyController> self(this);
    const int16_t scene = chosen->lobbyScene;
    const int32_t gameId = chosen->gameId;
    services.loadGameAssetsAsync(gameId, [self, scene, gameId](int32_t, int32_t status) {
        constexpr int32_t kLoaded = 2;
        MainLobbyController* lobby = self.get();
        // A status other than 2 leaves the player in this lobby, with no cursor change or scene
        // switch.
        if (status != kLoaded || !lobby)
            return;
        shell::ControllerServices::instance().busyCursor(true);
        lobby->ShowBtnShrinkAnim(scene, gameId);
    });
}

// The fade takes 0.3 s and the switch comes at 0.4 s, so the strip is gone 0.1 s before the scene
// changes. The switch is scheduled even when there is no strip to fade.
void MainLobbyController::ShowBtnShrinkAnim(int16_t gameSceneID, int32_t gameID) {
    if (PlayNowButtons* strip = playNowButtons())
        if (engine::CanvasGroup* fade = strip->fadeGroup())
            engine().tweens().fade(*fade, 0, 0.3f).setGroup(kTweenGroup);
    engine().scheduler().invoke(*this, "ShowBtnShrinkAnim", 0.4f, [gameSceneID, gameID] {
        shell::BaseController::SwitchScene(gameSceneID);
        shell::GamePlayUtils::instance().sendAccountDetails(gameID);
    });
}

void MainLobbyController::FadeAnimForButtons() {
    // Joining the group lets a tile press cancel this fade while it is still running.
    if (engine::CanvasGroup* fade = playNowCanvasGroup())
        engine().tweens().fade(*fade, 1, 0.8f).setGroup(kTweenGroup);
}

void MainLobbyController::killConversionRelatedAnimation() {
    if (LobbyPlayerProfile* bar = LobbyPlayerProfile::instance())
        bar->killConversionAnimation();
}

void MainLobbyController::sendQZtoXJNujSeen() {
    if (!rummyEdition() || !upgradeOfferStored())
        return;
    auto& game = shell::GameData::instance();
    const auto change = game.getSocketMessage<CM::ChangeLobbyMessage>();
    if (!change || change->gid != 2)
        return;
    CM::QZUpgradeNUJSeen seen;
    send(seen);
    // A copy is changed, leaving the stored message intact for anyone still holding it. Storing
    // the copy with gid 0 makes the check above fail next time, so one offer is acknowledged once.
    auto acknowledged = std::make_shared<CM::ChangeLobbyMessage>(*change);
    acknowledged->gid = 0;
    game.setSocketMessage(acknowledged);
}

}  // namespace lobby
