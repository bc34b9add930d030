/*
 * Decides what a press of the back key does, once update sees the key released. onBackKeyPressed
 * tries its cases in a fixed order: a held lobby or a loading state swallows the press, then come
 * an open store dropdown, the top popup, the scene's own handler and, without a connection, the
 * exit question. Only presses that get past the dropdown are reported by trackBackKey.
 */
#include "shell/popups/AndroidBackKey.h"

#include "shell/game/GameModule.h"
#include "shell/game/GameRegistry.h"

#include "engine/Input.h"
#include "engine/Platform.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/ChangeLobbyMessage.h"
#include "messages/common/CommonMessage/XJMainLobbyResponse.h"
#include "shell/ShellHooks.h"
#include "shell/assets/GameLoader.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/popups/ConfirmationPopup.h"
#include "shell/popups/PopupLayer.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/state/ServerConfiguration.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/LocalStorageUtility.h"

namespace shell {

void AndroidBackKey::update(float /*dt*/) {
    if (input_.keyUpThisFrame(engine::Input::kBack))
        onBackKeyPressed();
}

// A game lobby ignores the key until its coin and chip conversion notice has been seen, unless
// the server moved the player to the rummy lobby.
bool AndroidBackKey::heldByGameLobby() {
    const auto change = GameData::instance().getSocketMessage<CommonMessage::ChangeLobbyMessage>();
    if (change && change->gid == GameConstants::QZ_GAME_ID)
        return false;
    const auto& sceneOf = GamePlayUtils::instance().currentSceneIndex;
    // Falls back to -1 when no scene hook is installed.
    const int scene = sceneOf ? sceneOf() : -1;
    const char* seenKey = nullptr;
    if (scene == GameConstants::QXT_LOBBY_SCENE)
        seenKey = "ConversionNUJQXT";
    else if (scene == GameConstants::QZ_LOBBY_SCENE)
        seenKey = "ConversionNUJQZ";
    else if (scene == GameConstants::POKER_LOBBY_SCENE)
        seenKey = "ConversionNUJWQ";
    // Outside the three lobbies seenKey stays null and the key is not held. Inside one it is held
    // for as long as that lobby's stored flag reads false.
    return seenKey && !LocalStorageUtility::getBooleanValue(seenKey);
}

void AndroidBackKey::onBackKeyPressed() {
    if (heldByGameLobby())
        return;
    PopupLayer* layer = PopupLayer::Instance();
    GameLoader* loader = GameLoader::Instance();
    if ((layer && layer->hasBusyCursor()) || (loader && loader->IsLoading()))
        return;
    ShellHooks& hooks = ShellHooks::instance();
    // An unset visibility hook counts as no dropdown. A visible one uses up the press, so no popup
    // below it closes with the same key.
    if (hooks.isStoreDropdownVisible && hooks.isStoreDropdownVisible()) {
        if (hooks.closeStoreDropdown)
            hooks.closeStoreDropdown();
        return;
    }
    GamePlayUtils& utils = GamePlayUtils::instance();
    // Popups are tested before the connection, so an offline player closes them one press at a
    // time before the exit question appears.
    if (!utils.hasClosedAllPopups()) {
        utils.removeTopPopup(true);
    } else if (utils.isNetConnected()) {
        // A scene without a handler lets the press pass with no effect, though it is still
        // tracked.
        if (BackKeyHandler* handler = hooks.sceneBackKeyHandler ? hooks.sceneBackKeyHandler() : nullptr)
            handler->onBackKeyPressed();
    } else {
        showExitGamePopup();
    }
    // Runs after the action, so the event is built from the state the action left behind.
    trackBackKey();
}

void AndroidBackKey::trackBackKey() {
    const GameData& data = GameData::instance();
    ShellHooks& hooks = ShellHooks::instance();
    const GameModule* current = GameRegistry::instance().forGame(data.gameId);
    const int32_t setupGameId = current ? current->storedGameSetupGameId() : 0;
    TrackingEvent event;
    // Table 12 with setup game 3 gives "12_3", or "12_0" when no module is registered for the
    // current game.
    event.st1 = std::to_string(data.currTableID()) + "_" + std::to_string(setupGameId);
    event.st2 = "BackMenu";
    event.st3 = GamePlayUtils::instance().getTrackGameID();
    std::string game;
    if (data.gameId == GameConstants::POKER_GAME_ID)
        game = "Poker";
    else if (data.gameId == GameConstants::QZ_GAME_ID)
        game = "Rummy";
    else if (data.gameId == GameConstants::QXT_GAME_ID)
        game = "TeenPatti";
    // A game other than the three above leaves the prefix empty, giving "_DeviceBack".
    event.name = game + "_DeviceBack";
    std::string value;
    if (auto account = data.getSocketMessage<CommonMessage::AccountDetailResponse>())
        value = std::to_string(account->chipsStck);
    // Must follow the account step: when gameId is 0 the lobby's tokens replace the chips. With
    // neither message the value stays empty.
    if (auto lobby = data.getSocketMessage<CommonMessage::XJMainLobbyResponse>(); lobby && data.gameId == 0)
        value = std::to_string(lobby->tokens);
    event.value = value;
    hooks.track(event);
}

void AndroidBackKey::showExitGamePopup() {
    GameLoader* loader = GameLoader::Instance();
    // If the confirmation popup is not loaded, no question is shown and the game keeps running.
    if (!loader || !loader->checkIfObjPresent(ConfirmationPopup::CLASSNAME))
        return;
    PopupLayer* layer = PopupLayer::Instance();
    auto* popup = PrefabInstantiator::Instance().getLoadedPrefab<ConfirmationPopup>(
        layer ? layer->layer3() : nullptr, true);
    if (!popup)
        return;
    popup->setHeaderText("Game Exit");
    const bool rummy = ServerConfiguration::isRummyEdition(GameData::instance().app.packageIdentifier);
    // The edition changes only the name in the question. Quitting happens solely in the callback,
    // so showing the popup has no effect on the game by itself.
    popup->initNormalPopup(
        rummy ? "Are you sure you want to exit Palvane?" : "Are you sure you want to exit Kestova?",
        [] {
            if (engine::Platform* platform = ShellHooks::instance().platform)
                platform->quit();
        },
        {}, {}, "Yes", "No");
}

}  // namespace shell
