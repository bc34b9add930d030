/*
 * Runs the store's currency list: it picks the starting currency, slides the panel open and shut,
 * and asks the server for the catalogue of a chosen currency. Enabling the node resets everything
 * to the shut state and settles GameData's selectedGameId, which the rest of the code then reads.
 * Header, background, back key and timers all go through headerClicked, which toggles the list,
 * while a choice closes it directly. Choices and one-time flags are kept in local storage under
 * keys that start with the player's id. Delayed steps are scheduled by name so that a later step
 * can cancel them.
 */
#include "store/views/StoreDropdown.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/PaymentShopRequest.h"
#include "messages/common/CommonMessage/XJMainLobbyResponse.h"
#include "shell/ShellHooks.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/media/AudioPlayer.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/state/NameConstants.h"
#include "shell/state/UserData.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/LocalStorageUtility.h"

namespace store {

using shell::GameData;
using shell::WidgetBuilder;
using LS = shell::LocalStorageUtility;

namespace {

// Player 42 gets keys that begin with "42", so players sharing a device keep separate choices and
// hints.
std::string playerKey(const char* name) {
    return std::to_string(shell::UserData::instance().playerID) + name;
}

bool onTableScene() {
    const shell::BaseController* base = shell::BaseController::Instance();
    // Without a controller the index is -1.
    const int scene = base ? base->currSceneIndex() : -1;
    return scene == shell::GameConstants::QXT_GAME_SCENE || scene == shell::GameConstants::QZ_GAME_SCENE ||
           scene == shell::GameConstants::POKER_GAME_SCENE;
}

}  // namespace

std::string StoreDropdown::currencyName(int32_t gameId) {
    // The position is the game id, so 2 gives "RUMMY". The list needs kCurrencies entries, since
    // the range check below relies on that count.
    static constexpr const char* kNames[] = {"COINS", "TEEN PATTI", "RUMMY", "POKER"};
    return gameId >= 0 && gameId < kCurrencies ? kNames[gameId] : "";
}

void StoreDropdown::build(engine::Node& parent) {
    engine::Node& root = parent.addChild("StoreDropdown");
    root.setLocalPosition({380, 250, 0});
    root.setSize({300, 70});
    Parts parts;
    engine::Button& header =
        WidgetBuilder::button(root, "Header", {0, 0}, {300, 70}, "", WidgetBuilder::kSecondaryButtonColor);
    parts.txtHeader = WidgetBuilder::buttonLabel(header);
    parts.imgArrowDown =
        &WidgetBuilder::image(header.node(), "ArrowDown", {125, 0}, {24, 24}, {1, 1, 1, 1}).node();
    engine::Node& up =
        WidgetBuilder::image(header.node(), "ArrowUp", {125, 0}, {24, 24}, {1, 1, 1, 1}).node();
    up.setActive(false);
    parts.imgArrowUp = &up;
    engine::Node& dark = WidgetBuilder::image(root, "DarkBG", {0, 0}, {0, 0}, {0, 0, 0, 0.5f}).node();
    dark.setActive(false);
    parts.darkBG = &dark;
    engine::Button& background =
        WidgetBuilder::button(root, "TransparentBG", {0, 0}, {0, 0}, "", {0, 0, 0, 0});
    background.node().setActive(false);
    parts.transparentBG = &background.node();
    engine::Node& panel = root.addChild("Dropdown");
    // The shut position; slide later moves the panel between this height and -finalDropdownPosY,
    // that is from 400 to -97.
    panel.setLocalPosition({0, initDropdownPosY, 0});
    panel.setSize({300, 4 * 70});
    parts.dropdown = &panel;
    // The rows sit 70 apart from y -70 for id 0 down to -280 for id 3. They are never moved, so
    // the hidden button of the current currency leaves a gap.
    for (int id = 0; id < kCurrencies; ++id)
        parts.gameButtons[static_cast<std::size_t>(id)] =
            &WidgetBuilder::button(panel, "Currency" + std::to_string(id),
                                   {0, -70.0f * static_cast<float>(id) - 70}, {300, 66}, currencyName(id));
    engine::Text& hint = WidgetBuilder::text(root, "Nuj", {0, -90}, {300, 50}, 24, "Choose a currency");
    hint.node().setActive(false);
    parts.nuj = &hint.node();
    auto& dropdown = root.addComponent<StoreDropdown>(std::move(parts));
    header.clicked.connect([&dropdown] { dropdown.headerClicked(kCloseHeader); });
    background.clicked.connect([&dropdown] { dropdown.headerClicked(kCloseBackground); });
    // The id is captured by value, so each button keeps its own; the parts were moved into the
    // component and are read back from there.
    for (int id = 0; id < kCurrencies; ++id)
        if (engine::Button* b = dropdown.parts_.gameButtons[static_cast<std::size_t>(id)].get())
            b->clicked.connect([&dropdown, id] { dropdown.btnClicked(id); });
}

// The hooks look the instance up at each call instead of capturing it, so they can outlive the
// dropdown and then do nothing.
void StoreDropdown::hookBackKey(shell::ShellHooks& hooks) {
    hooks.isStoreDropdownVisible = [] {
        const StoreDropdown* dropdown = instance();
        return dropdown && dropdown->listOpen();
    };
    hooks.closeStoreDropdown = [] {
        if (StoreDropdown* dropdown = instance(); dropdown && dropdown->listOpen())
            dropdown->headerClicked(kCloseBackKey);
    };
}

bool StoreDropdown::listOpen() const {
    // The flag alone is not enough: showDropDown(false) hides the node without clearing it, and a
    // hidden list must not claim the back key.
    return isDropdownVisible_ && node().activeInHierarchy();
}

void StoreDropdown::awake() {
    instance_ = this;
    node().setActive(false);
}

void StoreDropdown::onDestroy() {
    // Only the current holder clears the pointer, so destroying an older dropdown does not
    // unregister a newer one.
    if (instance_.get() == this)
        instance_ = nullptr;
}

void StoreDropdown::onEnable() {
    // The feature switch is checked at each enable, so showDropDown(true) has no lasting effect
    // while it is off.
    if (!GameData::instance().isDropDownEnabled) {
        node().setActive(false);
        return;
    }
    setUp();
}

void StoreDropdown::setUp() {
    GameData& data = GameData::instance();
    if (engine::Node* hint = parts_.nuj.get())
        hint->setActive(false);
    const std::string selectedKey = playerKey(shell::NameConstants::STORE_SELECTED_GAME_ID);
    const std::string outOfChipsKey = playerKey(shell::NameConstants::STORE_OPENED_FROM_OUTOFCHIPS);
    // At a table, or with no stored choice, the store follows the game being played. Otherwise the
    // out-of-chips flag, when true, puts the game id stored with it ahead of the player's last
    // choice.
    if (onTableScene() || !LS::hasEntry(selectedKey))
        data.selectedGameId = data.gameId;
    else if (LS::hasEntry(outOfChipsKey) && LS::getBooleanValue(outOfChipsKey))
        data.selectedGameId = LS::getIntValue(playerKey(shell::NameConstants::STORE_PSR_GAME_ID));
    else
        data.selectedGameId = LS::getIntValue(selectedKey);
    // Remembers the currency the store was opened with. A later choice does not change it, so
    // tracking can report both the old and the new one.
    oldCurrency_ = data.selectedGameId;
    isDropdownVisible_ = false;
    for (const char* hidden : {"DarkBG", "TransparentBG"})
        if (engine::Node* n = node().find(hidden))
            n->setActive(false);
    // A timer left from an earlier close would otherwise switch the background off after the list
    // had been opened again.
    engine().scheduler().cancel(*this, "hideTransparentBG");
    if (engine::Node* panel = parts_.dropdown.get()) {
        // The running slide has to stop first, or it would move the panel away from the position
        // set next.
        engine().tweens().killTarget(panel);
        panel->setLocalPosition({0, initDropdownPosY, 0});
        panel->setActive(false);
    }
    if (engine::Node* n = parts_.imgArrowDown.get())
        n->setActive(true);
    if (engine::Node* n = parts_.imgArrowUp.get())
        n->setActive(false);
    showCurrency(data.selectedGameId);
    // The flag counts for one opening only; it is cleared after it has been read above.
    LS::storeLocally(outOfChipsKey, false);
    const std::string nujKey = playerKey(shell::NameConstants::STORE_SELECT_GAME_NUJ_SHOWN);
    if (!onTableScene() && !LS::hasEntry(nujKey)) {
        // Stored before the timers run, so the introduction is not repeated even if the store is
        // closed before the list opens.
        LS::storeLocally(nujKey, true);
        // The first time: the list opens by itself, then the hint shows for a while.
        engine().scheduler().invoke(*this, "autoOpen", 0.3f, [this] {
            headerClicked(kCloseAutomatic);
            engine().scheduler().invoke(*this, "showNuj", 0.3f, [this] {
                if (engine::Node* hint = parts_.nuj.get())
                    hint->setActive(true);
                // The hint comes 0.3 seconds after the automatic opening and stays for 15. If the
                // list is still open then, it is closed too; an earlier close cancels this timer
                // in hideDropDown.
                engine().scheduler().invoke(*this, "hideNuj", 15, [this] {
                    if (engine::Node* hint = parts_.nuj.get())
                        hint->setActive(false);
                    if (isDropdownVisible_)
                        headerClicked(kCloseHint);
                });
            });
        });
    }
}

void StoreDropdown::showCurrency(int32_t gameId) {
    // An unknown id has an empty name and leaves the header as it was.
    if (engine::Text* t = parts_.txtHeader.get(); t && !currencyName(gameId).empty())
        t->setText(currencyName(gameId));
}

std::string StoreDropdown::balance() const {
    GameData& data = GameData::instance();
    // The account message wins over the lobby's token count; with neither, tracking gets an empty
    // string.
    if (auto account = data.getSocketMessage<CommonMessage::AccountDetailResponse>())
        return std::to_string(account->chipsStck);
    if (auto lobby = data.getSocketMessage<CommonMessage::XJMainLobbyResponse>())
        return std::to_string(lobby->tokens);
    return "";
}

// Flips the list's state, so the same call opens or shuts it. The close type matters only when
// shutting, where it is sent to tracking.
void StoreDropdown::headerClicked(int closeType) {
    isDropdownVisible_ = !isDropdownVisible_;
    const int32_t selected = GameData::instance().selectedGameId;
    // The current currency is already named in the header, so its button is left out of the list.
    for (int id = 0; id < kCurrencies; ++id)
        if (engine::Button* b = parts_.gameButtons[static_cast<std::size_t>(id)].get())
            b->node().setActive(id != selected);
    if (shell::AudioPlayer* audio = shell::AudioPlayer::instance())
        audio->playSound(shell::AudioPlayer::OPEN_CARD_DISPLAY_OFF, 0);
    if (!isDropdownVisible_) {
        hideDropDown(closeType);
        return;
    }
    if (engine::Node* n = parts_.darkBG.get())
        n->setActive(true);
    // Reopening soon after a close would otherwise let the pending timer remove the background
    // behind the open list.
    engine().scheduler().cancel(*this, "hideTransparentBG");
    if (engine::Node* n = parts_.transparentBG.get()) {
        n->setActive(true);
        // hideDropDown turned the button off, so it has to be turned on again for a tap outside to
        // close the list.
        if (auto* button = n->getComponent<engine::Button>())
            button->setInteractable(true);
    }
    if (engine::Node* n = parts_.imgArrowDown.get())
        n->setActive(false);
    if (engine::Node* n = parts_.imgArrowUp.get())
        n->setActive(true);
    slide(-finalDropdownPosY, slideDownTime, false);
    shell::ControllerServices::instance().track({std::to_string(selected), "",
                                                 shell::GamePlayUtils::instance().getTrackGameID(),
                                                 "SawStoreDrop", balance()});
}

// Expects isDropdownVisible_ to be false already; it changes only the visuals, the hint timer and
// tracking.
void StoreDropdown::hideDropDown(int closeType) {
    if (engine::Node* n = parts_.darkBG.get())
        n->setActive(false);
    if (engine::Node* n = parts_.imgArrowDown.get())
        n->setActive(true);
    if (engine::Node* n = parts_.imgArrowUp.get())
        n->setActive(false);
    // The background stays active but no longer responds, so further taps on it cannot toggle the
    // list open again. It goes away 0.8 seconds after the 0.2 second slide, about one second in
    // all.
    if (engine::Node* n = parts_.transparentBG.get())
        if (auto* button = n->getComponent<engine::Button>())
            button->setInteractable(false);
    slide(initDropdownPosY, kSlideUpTime, true);
    if (engine::Node* hint = parts_.nuj.get())
        hint->setActive(false);
    engine().scheduler().cancel(*this, "hideNuj");
    shell::ControllerServices::instance().track({std::to_string(GameData::instance().selectedGameId),
                                                 std::to_string(oldCurrency_),
                                                 shell::GamePlayUtils::instance().getTrackGameID(),
                                                 "ClosedStoreCurrency", std::to_string(closeType)});
}

void StoreDropdown::slide(float y, float seconds, bool closing) {
    engine::Node* panel = parts_.dropdown.get();
    if (!panel)
        return;
    // One slide at a time: a close begun while the panel is still opening replaces that movement
    // and starts from where the panel is.
    engine().tweens().killTarget(panel);
    // Nothing clips the shut panel out of sight: it is hidden once it is up.
    panel->setActive(true);
    auto tween = engine().tweens().moveLocalY(*panel, y, seconds).setTarget(panel);
    if (!closing)
        return;
    // The tween is tied to the panel, not to this component, so the callback holds a Ref and
    // checks that the dropdown still exists.
    engine::Ref<StoreDropdown> self(this);
    tween.onComplete([self] {
        StoreDropdown* dropdown = self.get();
        if (!dropdown)
            return;
        if (engine::Node* shut = dropdown->parts_.dropdown.get())
            shut->setActive(false);
        dropdown->engine().scheduler().invoke(*dropdown, "hideTransparentBG", kTransparentBGDelay,
                                              [dropdown] {
                                                  if (engine::Node* n = dropdown->parts_.transparentBG.get())
                                                      n->setActive(false);
                                              });
    });
}

void StoreDropdown::btnClicked(int32_t gameID) {
    const engine::Platform* platform = shell::ControllerServices::instance().platform;
    // Offline, the tap is ignored and the list stays open, since no catalogue could be fetched. A
    // missing platform does not block the choice.
    if (platform && !platform->internetReachable())
        return;
    GameData& data = GameData::instance();
    // Set before hideDropDown, whose tracking call reads it: going from 1 to 3 reports 3 as the
    // selected currency and 1 as the old one.
    data.selectedGameId = gameID;
    data.isStorePrefChanged = true;
    shell::ControllerServices::instance().track({std::to_string(gameID), std::to_string(oldCurrency_),
                                                 shell::GamePlayUtils::instance().getTrackGameID(),
                                                 "SelectedStoreCurrency", balance()});
    // The header's flip and the close, as one step.
    isDropdownVisible_ = false;
    hideDropDown(kCloseChosen);
    sendStoreRequest(gameID);
    LS::storeLocally(playerKey(shell::NameConstants::STORE_SELECTED_GAME_ID), gameID);
    showCurrency(gameID);
    shell::GamePlayUtils::playButtonClickSound();
}

void StoreDropdown::showDropDown(bool isShow) {
    node().setActive(isShow);
}

void StoreDropdown::sendStoreRequest(int32_t gameID) {
    CommonMessage::PaymentShopRequest request;
    request.gameId = gameID;
    request.chipType = 1;
    request.paymentSkinType = 1;
    // sendMessage is a callable that may be unset; the request is then dropped.
    if (shell::ControllerServices::instance().sendMessage)
        shell::ControllerServices::instance().sendMessage(request);
}

}  // namespace store
