/*
 * Runs what the tables of different games share: header, menus, chat, announcements, deals,
 * bonuses and the move to another table or game. tableStart builds the widgets; onSceneLoad sends
 * pending switch follow-ups first and then lets the load data choose the table request. A game
 * switch spans two tables: chooseSwitchOption records the choice in GameData and asks to leave,
 * the answer opens the target game, and the next table's runSwitchFollowUps uses the choice and
 * clears it. State that must survive the scene change therefore lives in GameData and on
 * PopupLayer, not in this controller.
 */
#include "table/flow/GameParentController.h"

#include <any>
#include <exception>
#include <vector>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/ChatResponse.h"
#include "messages/common/CommonMessage/DealContextConfig.h"
#include "messages/common/CommonMessage/FindMeAGame.h"
#include "messages/common/CommonMessage/MegaBonusClaimResponse.h"
#include "messages/common/CommonMessage/MegaBonusDetails.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ControllerServices.h"
#include "shell/game/GameModule.h"
#include "shell/game/GameRegistry.h"
#include "shell/media/AudioPlayer.h"
#include "shell/popups/PopupLayer.h"
#include "shell/popups/ToastMessageScript.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/roles/LobbyPopupRoles.h"
#include "shell/roles/WidgetRoles.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/state/NameConstants.h"
#include "shell/state/UserData.h"
#include "shell/util/CommonUtility.h"
#include "shell/util/GamePlayConstants.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/LocalStorageUtility.h"
#include "table/model/ChatText.h"
#include "table/popups/BackMenu.h"
#include "table/popups/ChatWindowScript.h"
#include "table/popups/SwitchPopupScript.h"
#include "table/widgets/ChatButton.h"
#include "table/widgets/GameHeader.h"
#include "table/widgets/SignalStrengthIndicator.h"
#include "table/widgets/SwitchGameMinScript.h"
#include "table/widgets/TableAnnouncementView.h"
#include "transport/MessageHandler.h"

namespace table {

namespace {

using LS = shell::LocalStorageUtility;
using shell::GameData;
using shell::NameConstants;

shell::ControllerServices& services() {
    return shell::ControllerServices::instance();
}

// The scheduler key of the leave watch; cancel and invoke must use the same one to replace an
// earlier watch.
constexpr const char* kSwitchLeaveWatch = "switchLeaveWatch";

shell::WidgetRoles& widgets() {
    return shell::WidgetRoles::instance();
}

// Takes down the overlay that chooseSwitchOption puts up. It belongs to PopupLayer, so the next
// table can hide what the previous one showed.
void hideSwitchOverlay() {
    if (shell::PopupLayer* layer = shell::PopupLayer::Instance())
        if (engine::Node* overlay = layer->switchGameObj())
            overlay->setActive(false);
}

// A layer of the shared PopupLayer, not one of this table's own layers_. Null when there is no
// PopupLayer.
engine::Node* popupLayer(int number) {
    shell::PopupLayer* layer = shell::PopupLayer::Instance();
    return layer ? layer->layer(number) : nullptr;
}

}  // namespace

GameParentController::GameParentController(std::string className, Layers layers)
    : ParentController(std::move(className)), layers_(std::move(layers)) {}

GameParentController::~GameParentController() = default;

// Null when the current controller is not a table, for example in a lobby, so callers have to
// check.
GameParentController* GameParentController::Instance() {
    return dynamic_cast<GameParentController*>(ParentController::Instance());
}

void GameParentController::awake() {
    ParentController::awake();
    engine::Ref<GameParentController> self(this);
    // GameData outlives the table, so the callback holds a Ref and does nothing once the table is
    // gone.
    GameData::instance().tableIdDisplay = [self](int64_t tableId) {
        if (GameParentController* table = self.get())
            table->showTableId(tableId);
    };
}

void GameParentController::onDestroy() {
    // The next table registers its own display when it wakes; none shows the id in between.
    GameData::instance().tableIdDisplay = nullptr;
}

void GameParentController::start() {
    tableStart();
}

// baseStart and Init come before the chat button. A table for which chatButtonPlace gives no
// position gets no button.
void GameParentController::tableStart() {
    baseStart();
    Init();
    const std::optional<engine::Vec2> chatPlace = chatButtonPlace();
    if (engine::Node* layer1 = layers_.layer1.get(); layer1 && chatPlace)
        chatButton_ = &ChatButton::on(*layer1, *chatPlace);
}

// ---------------------------------------------------------------- shared widgets

void GameParentController::Init() {
    // The header is created once and only turned on again if Init is repeated. Each part is
    // skipped when its layer is missing.
    if (engine::Node* layer1 = layers_.layer1.get()) {
        if (!header_)
            header_ = &GameHeader::create(*layer1);
        header_->node().setActive(true);
        // A toast stands beside the header's buttons and what the table adds to them.
        shell::ToastMessageScript::keepClearOf(*layer1);
    }
    initContextualDeal();
    InitTableAnnouncementView();
    if (engine::Node* layer2 = popupLayer(2)) {
        BackMenu& menu = BackMenu::on(*layer2);
        // The menu sits on the shared popup layer, so it is put into a known state: closed,
        // inactive and free to open. If isSceneChanging stayed true, showBackMenu would never open
        // it on this table.
        menu.HidePopupWithoutAnim();
        menu.node().setActive(false);
        menu.isSceneChanging = false;
        backMenu_ = &menu;
    }
}

// Returns the chat window either way, shown for true and hidden for false. The false form lets
// onSceneLoad reset the window's content without opening it; null means there is no popup layer.
ChatWindowScript* GameParentController::getChatWindowScript(bool isVisible) {
    engine::Node* layer1 = popupLayer(1);
    if (!layer1)
        return nullptr;
    ChatWindowScript& chat = ChatWindowScript::on(*layer1);
    if (isVisible)
        chat.showPopup(0);
    else
        chat.hidePopup();
    return &chat;
}

engine::Vec2 GameParentController::getAnnouncementViewSize() const {
    return TableAnnouncementView::kDefaultSize;
}

// Creates the view and its hook once. Every call places and sizes it again and ends with it
// hidden, so a repeated call also removes a line on display.
void GameParentController::InitTableAnnouncementView() {
    engine::Node* layer2 = layers_.layer2.get();
    if (!layer2)
        return;
    if (!tableAnnouncementView_) {
        TableAnnouncementView& view = TableAnnouncementView::create(*layer2, "TableAnnouncementView");
        engine::Ref<GameParentController> self(this);
        // The hook reports back when the view shows a line. It goes through a Ref because the view
        // could call it after the controller is gone.
        view.setShowingHook([self] {
            if (GameParentController* table = self.get())
                table->showingTableAnnouncement();
        });
        tableAnnouncementView_ = &view;
    }
    tableAnnouncementView_->node().setActive(true);
    tableAnnouncementView_->init(getAnnouncementViewPosition());
    tableAnnouncementView_->setSize(getAnnouncementViewSize());
    removeTableAnnouncementView();
}

void GameParentController::showTableAnnouncementView(const std::string& line1, int closeTimeInSeconds) {
    if (TableAnnouncementView* view = tableAnnouncementView_.get())
        view->show(true, line1, static_cast<float>(closeTimeInSeconds));
}

void GameParentController::removeTableAnnouncementView() {
    if (TableAnnouncementView* view = tableAnnouncementView_.get())
        view->show(false, "", 0);
}

// Shows the deal widget, hides its popup and links the two. contextualDealScript_ points to the
// object WidgetRoles holds, and its being set tells takeContextualDeal that a widget is ready.
void GameParentController::initContextualDeal() {
    shell::WidgetRoles& roles = widgets();
    roles.contextualDeal->show();
    roles.contextualDealPopup->hide();
    roles.contextualDealPopup->contextualDealScript = roles.contextualDeal.get();
    contextualDealScript_ = roles.contextualDeal.get();
}

// Null without a header or without a settings button in it.
engine::Node* GameParentController::getSettingsButton() {
    GameHeader* header = header_.get();
    engine::Button* button = header ? header->SettingsButton() : nullptr;
    return button ? &button->node() : nullptr;
}

void GameParentController::chatBtnClicked() {
    shell::GamePlayUtils::playButtonClickSound();
    if (ChatWindowScript* chat = getChatWindowScript(true))
        chat->chatWindowOpened();
}

void GameParentController::onBackKeyPressed() {
    showBackMenu("Back");
}

void GameParentController::closeSocket() {
    if (shell::BaseController* base = shell::BaseController::Instance())
        if (CommonLibrary::MessageHandler* dispatcher = base->dispatcher())
            dispatcher->closeSocket();
}

// The switch label is refreshed on each request, because the table's state may have changed since
// the last one. The menu opens only while no scene change is marked.
void GameParentController::showBackMenu(const std::string& /*type*/) {
    BackMenu* menu = backMenu_.get();
    if (!menu)
        return;
    menu->setSwitchTableLabel(switchTableLabel());
    if (!menu->isSceneChanging)
        menu->showPopup(0);
}

// The label is created on the first call and reused later. For table 5012 and player 77 it reads
// "TableID = 5012 / 77".
void GameParentController::showTableId(int64_t tableId) {
    engine::Node* layer1 = layers_.layer1.get();
    if (!layer1)
        return;
    if (!tableIdLabel_) {
        // Just below the header at the right: the bottom edge is the player's hand and buttons.
        const float x = static_cast<float>(GameData::RIGHT_END) - 130;
        const float y = static_cast<float>(GameData::TOP_END) - 102;
        tableIdLabel_ = &shell::WidgetBuilder::text(*layer1, kTableIdLabel, {x, y}, {240, 24}, 18);
    }
    tableIdLabel_->node().setActive(true);
    tableIdLabel_->setText("TableID = " + std::to_string(tableId) + " / " +
                           std::to_string(shell::UserData::instance().playerID));
}

void GameParentController::sendStoreTracking() {
    services().track({"Store", "Display", "GamePlay", "StoreEntered", ""});
}

// The game number stored by the module of the current game, or 0 when no module is registered for
// it.
int64_t GameParentController::getGameNumber() const {
    const shell::GameModule* game = shell::GameRegistry::instance().forGame(GameData::instance().gameId);
    return game ? game->storedGameSetupGameId() : 0;
}

void GameParentController::lockSwitchTableForAWhile() {
    constexpr const char* kSwitchTableLock = "switchTableLock";
    // A lock already running is left alone, so repeated calls neither extend it nor schedule a
    // second unlock.
    if (engine().scheduler().isInvoking(*this, kSwitchTableLock))
        return;
    if (BackMenu* menu = getBackMenu())
        menu->enableSwitchTableBut(false);
    engine().scheduler().invoke(*this, kSwitchTableLock, kSwitchTableLockSeconds, [this] {
        // The menu is fetched again when the time is up, since the one disabled earlier may no
        // longer exist.
        if (BackMenu* menu = getBackMenu())
            menu->enableSwitchTableBut(true);
    });
}

void GameParentController::makeSignalIndicator(engine::Node& layer, engine::Vec3 position) {
    CommonLibrary::SignalStrengthIndicator::Place place;
    engine::Ref<GameParentController> self(this);
    // The tag is computed when the indicator asks for it, so it follows a change of table or game
    // number. Once the table is gone the answer is an empty text.
    place.tableAndGame = [self] {
        const GameParentController* table = self.get();
        return table ? table->tableGameNumberTag() : std::string();
    };
    signalStrengthIndicator = &CommonLibrary::SignalStrengthIndicator::create(
        layer, {position.x, position.y}, signalServices_, std::move(place));
}

void GameParentController::setSignalStrength(CommonLibrary::SignalStrengthLogic::SignalStrengthStates state) {
    if (CommonLibrary::SignalStrengthIndicator* indicator = signalStrengthIndicator.get())
        indicator->setSignalIndicator(state);
}

// ---------------------------------------------------------------- scene load

void GameParentController::onSceneLoad(const Dictionary& loadData) {
    // The switch follow-ups run before the load data is dispatched, so a search for the chosen
    // game goes out before any setup request. Marking isComingFromGS records that the player has
    // been at a table.
    ParentController::onSceneLoad(loadData);
    if (ChatWindowScript* chat = getChatWindowScript(false))
        chat->setContentSet(false);
    getPredefinedChatData();
    services().busyCursor(true);
    GameData::instance().isComingFromGS = true;
    runSwitchFollowUps();
    dispatchLoadData(loadData);
}

// The order matters for a switch. The search reads the chosen option before switchGameBonusPopUp
// removes the stored offers, the old popups are cleared before the bonus popup opens, and
// clearSwitchGame comes after both readers of the choice.
void GameParentController::runSwitchFollowUps() {
    GameData& data = GameData::instance();
    if (data.isSwitchGame) {
        sendFindGameReq();
        shell::GamePlayUtils::instance().removeAllPopups();
        hideSwitchOverlay();
        switchGameBonusPopUp();
        data.clearSwitchGame();
    }
    // Checked separately from the switch, so both can run in one load. Clearing the flag keeps the
    // next table from searching again.
    if (data.isMegaBonus) {
        senFindMeAGameFromMegaBonus();
        shell::GamePlayUtils::instance().removeAllPopups();
        hideSwitchOverlay();
        data.isMegaBonus = false;
    }
}

// Exactly one path is taken: setup if its key is present, then a switch of table, otherwise the
// ordinary load. A setup key wins even when both are there.
void GameParentController::dispatchLoadData(const Dictionary& loadData) {
    if (loadData.count(shell::GamePlayConstants::SEND_SETUP)) {
        requestTableSetup();
        return;
    }
    if (const auto it = loadData.find(shell::GamePlayConstants::SWITCH_TABLE); it != loadData.end()) {
        // The pointer form of any_cast gives null for another type instead of throwing, so bad
        // data leads to the warning and the ordinary load.
        const auto* ids = std::any_cast<std::vector<int64_t>>(&it->second);
        if (ids && ids->size() == 2) {
            // The pair is the one switchGameTable packs: table id first, template id second. For
            // {5012, 31} the request names table 5012 and template 31.
            sendSwitchTableRequest((*ids)[0], static_cast<int32_t>((*ids)[1]));
            return;
        }
        writeWarning(CLASSNAME + " : onSceneLoad : switchTable without the two ids");
    }
    continueSceneLoad(loadData);
}

// ---------------------------------------------------------------- switching

void GameParentController::switchGameTable() {
    // Moves to another table by loading the same scene again. The new controller finds the ids in
    // its load data and sends the request from dispatchLoadData.
    beforeSwitchTable();
    services().busyCursor(true);
    GameData& data = GameData::instance();
    // Both ids are copied before they are set to 0 below; read afterwards, the request would name
    // no table. Both are widened to int64_t because the reader expects one vector of that type.
    const std::vector<int64_t> left{data.currTableID(), int64_t{data.currTemplateID}};
    data.setCurrTableID(0);
    data.currTemplateID = 0;
    shell::BaseController::SwitchScene(
        static_cast<int16_t>(currentScene()),
        Dictionary{{std::string(shell::GamePlayConstants::SWITCH_TABLE), std::any(left)}});
}

// Sends the search for a seat. The chip balance is filled in only when an account message is
// stored; otherwise the request keeps its default.
void GameParentController::findGame(int32_t gameId, int32_t templateID, bool isFixedLimit, int32_t bonusId,
                                    bool isMegaBonus) {
    CommonMessage::FindMeAGame request;
    if (auto account = GameData::instance().getSocketMessage<CommonMessage::AccountDetailResponse>())
        request.chipsBal = account->chipsStck;
    request.isPremium = false;
    request.gameId = gameId;
    request.templateID = templateID;
    request.receiverID = 0;
    request.isRealPlayer = true;
    request.fixedLimit = isFixedLimit;
    request.bonusId = bonusId;
    request.playerID = shell::UserData::instance().playerID;
    request.isMegaBonus = isMegaBonus;
    send(request);
}

// The game whose offer the choice refers to. The current game cannot be used for this, because the
// next table asks after the game may have changed.
int32_t GameParentController::switchSourceGame() {
    const GameData& data = GameData::instance();
    if (data.switchSourceGameId != 0)
        return data.switchSourceGameId;
    // A switch chosen where the game was not recorded: the first game holding an offer.
    for (int32_t gid : {shell::GameConstants::QXT_GAME_ID, shell::GameConstants::QZ_GAME_ID,
                        shell::GameConstants::POKER_GAME_ID})
        if (const shell::GameModule* game = shell::GameRegistry::instance().forGame(gid))
            if (game->storedSwitchOffer())
                return gid;
    return 0;
}

// Looks up the option by the index stored in GameData. With three options, indexes 0 to 2 are
// valid; -1, 3, a missing offer or an unregistered game give no option.
std::optional<shell::SwitchTableDetailCommon> GameParentController::chosenSwitchOption() {
    const shell::GameModule* game = shell::GameRegistry::instance().forGame(switchSourceGame());
    if (!game)
        return std::nullopt;
    const auto offer = game->storedSwitchOffer();
    const int32_t item = GameData::instance().switchGameItem;
    if (!offer || item < 0 || static_cast<std::size_t>(item) >= offer->size())
        return std::nullopt;
    return (*offer)[static_cast<std::size_t>(item)];
}

void GameParentController::sendFindGameReq() {
    if (const auto option = chosenSwitchOption()) {
        findGame(option->targetGid, option->targetTemplateId, option->isFixedLimit, option->id, false);
        return;
    }
    writeWarning(CLASSNAME + " : sendFindGameReq : no switch option " +
                 std::to_string(GameData::instance().switchGameItem) + " stored");
    // Without a stored option the search still goes out, with game and template 0, so the player
    // is not left without a request.
    findGame(0, 0, false, 0, false);
}

void GameParentController::showSwitchGameGotBonus(int64_t reward, const std::string& text,
                                                  float autoCloseSeconds) {
    shell::SwitchGameGotBonusPopup& popup = *widgets().switchGameGotBonusPopup;
    popup.setData(reward, text);
    popup.showPopup(autoCloseSeconds);
}

// Shows the bonus of the chosen option if there is one. The offers are removed from every module
// in either case, so switchSourceGame cannot pick up an old offer later.
void GameParentController::switchGameBonusPopUp() {
    const auto option = chosenSwitchOption();
    if (option) {
        shell::SwitchGameBonusPopup& popup = *widgets().switchGameBonusPopup;
        popup.SetData(*option);
        popup.showPopup(kSwitchBonusSeconds);
        services().track({std::to_string(option->reward), std::to_string(option->targetTemplateId),
                          shell::GamePlayUtils::instance().getTrackGameID(), "SawSwitchBonus", chipsText()});
    }
    for (shell::GameModule* game : shell::GameRegistry::instance().modules())
        game->removeStoredSwitchOffer();
}

// Starts a switch: overlay up, choice stored, leave request sent, answer watched.
// onSwitchGameHandResponce and onSwitchGameRefused handle the two answers, and the timed watch
// handles silence. Without a network nothing is changed.
void GameParentController::chooseSwitchOption(int32_t item) {
    if (!shell::GamePlayUtils::instance().isNetConnected())
        return;
    shell::PopupLayer* layer = shell::PopupLayer::Instance();
    if (layer)
        if (engine::Node* overlay = layer->switchGameObj())
            overlay->setActive(true);
    GameData& data = GameData::instance();
    // The item is stored first, because chosenSwitchOption reads it from GameData.
    data.chooseSwitchOption(item);
    const int32_t gid = data.gameId;
    // Only games 1 to 3 send a leave request here. In game 4, for example, the option is not even
    // looked up.
    const auto option = gid >= 1 && gid <= 3 ? chosenSwitchOption() : std::nullopt;
    if (!option) {
        // No leave goes out (another game, or no such option): nothing will answer, so the
        // switch is off at once; the overlay still closes itself.
        data.clearSwitchGame();
        return;
    }
    sendSwitchHandlerReq(option->id, option->targetGid, option->targetTemplateId);
    services().track({"SwitchPopUp", option->target, shell::GamePlayUtils::instance().getTrackGameID(),
                      "TappedSwitch", chipsText()});
    // Marks the leave as open. Either answer sets it back to false, which turns the watch below
    // into a no-op.
    data.awaitingSwitchLeave = true;
    // Watched from the popup canvas, which outlives this table.
    const engine::Object& owner = layer ? static_cast<const engine::Object&>(*layer) : *this;
    // A second choice replaces the earlier watch; otherwise the old timer could end the new switch
    // too early.
    engine().scheduler().cancel(owner, kSwitchLeaveWatch);
    // The callback captures nothing and works on GameData alone, since this table may be gone when
    // it fires.
    engine().scheduler().invoke(owner, kSwitchLeaveWatch, kSwitchLeaveWaitSeconds, [] {
        GameData& d = GameData::instance();
        if (!d.awaitingSwitchLeave)
            return;
        shell::ControllerServices::instance().log("GameParentController : no answer to the switch leave");
        d.clearSwitchGame();
    });
}

// Ends a switch that will not finish: the stored choice and the overlay go together, so the player
// can use the table again.
void GameParentController::abandonSwitch() {
    GameData::instance().clearSwitchGame();
    hideSwitchOverlay();
}

// The leave was accepted, so the target game is opened. On success the choice stays in GameData
// for the next table's runSwitchFollowUps; without a usable option the switch is abandoned.
void GameParentController::onSwitchGameHandResponce() {
    GameData::instance().awaitingSwitchLeave = false;
    const auto option = chosenSwitchOption();
    // gameIndex may find no match for the option, which is handled like a missing option. Only a
    // valid result is used to index gameName.
    const auto g = option ? shell::SwitchPopUpResponseCommon::gameIndex(*option) : std::nullopt;
    if (!g) {
        writeWarning(CLASSNAME + " : onSwitchGameHandResponce : no switch option to open");
        abandonSwitch();
        return;
    }
    // The server took the player off this table: only the target table, or a lobby that does
    // not load, ends the switch now.
    engine::Ref<GameParentController> self(this);
    // The callback covers a lobby that fails to load. If this table still exists the overlay is
    // hidden too; otherwise only the shared state is cleared.
    playNowButtonClicked(gameName[*g], [self] {
        if (GameParentController* table = self.get())
            table->abandonSwitch();
        else
            GameData::instance().clearSwitchGame();
    });
}

void GameParentController::onSwitchGameRefused() {
    GameData::instance().awaitingSwitchLeave = false;
    abandonSwitch();
}

// Builds the load data for a return to the lobby. SWITCH_OFFER_OPEN is added only while the offer
// popup is open and not closing; otherwise the key is absent rather than false.
GameParentController::Dictionary GameParentController::toLobbyData(bool bootOut) {
    Dictionary data{{shell::NameConstants::BOOT_OUT, std::any(bootOut)}};
    engine::Node* layer1 = popupLayer(1);
    // Uses find, not SwitchPopupScript::on, because this is only a question and should not bring a
    // popup into being.
    engine::Node* node = layer1 ? layer1->find(SwitchPopupScript::kNodeName) : nullptr;
    const SwitchPopupScript* popup = node ? node->getComponent<SwitchPopupScript>() : nullptr;
    if (popup && popup->isShown() && !popup->isClosing())
        data[shell::NameConstants::SWITCH_OFFER_OPEN] = std::any(true);
    return data;
}

// Uses the offer stored by the current game's module. If there is none, a default one is passed
// on, so the other overload always receives an object.
void GameParentController::onSwitchPopupRes() {
    const shell::GameModule* game = shell::GameRegistry::instance().forGame(GameData::instance().gameId);
    const auto offer = game ? game->storedSwitchPopUp() : std::nullopt;
    onSwitchPopupRes(offer.value_or(shell::SwitchPopUpResponseCommon{}));
}

void GameParentController::onSwitchPopupRes(const shell::SwitchPopUpResponseCommon& offer) {
    SwitchGameMinScript* min = switchGameMin();
    if (!min)
        return;
    min->node().setActive(true);
    LS::storeLocally(kSwitchGameCount, int32_t{0});
    // An offer that has a list but no entries hides the small widget and opens nothing. An offer
    // without a list is a different case and goes on to the popup.
    if (offer.hasOptionList && offer.availableSwitchOPtion.empty()) {
        min->node().setActive(false);
        return;
    }
    if (SwitchPopupScript* popup = getSwitchPopup()) {
        popup->MakePopupBehindOfAll();
        // The small widget's button becomes the popup's open and close point, so it has to be set
        // before showPopup.
        if (engine::Button* button = min->switchGameBtn())
            popup->setOpenClosePoint(&button->node());
        popup->showPopup(offer.autoCloseSeconds());
        popup->setSwitchPopResData(offer);
    }
    min->ResetPosition();
    stopAnim();
}

SwitchPopupScript* GameParentController::getSwitchPopup() {
    engine::Node* layer1 = popupLayer(1);
    return layer1 ? &SwitchPopupScript::on(*layer1) : nullptr;
}

SwitchGameMinScript* GameParentController::switchGameMin() {
    engine::Node* layer1 = layers_.layer1.get();
    return layer1 ? &SwitchGameMinScript::on(*layer1) : nullptr;
}

// Finds the small switch widget without going through SwitchGameMinScript::on. stopAnim therefore
// does nothing on a table that has not made one.
SwitchGameMinScript* GameParentController::madeSwitchGameMin() {
    engine::Node* layer1 = layers_.layer1.get();
    engine::Node* made = layer1 ? layer1->find(SwitchGameMinScript::kNodeName) : nullptr;
    return made ? made->getComponent<SwitchGameMinScript>() : nullptr;
}

void GameParentController::stopAnim() {
    if (SwitchGameMinScript* min = madeSwitchGameMin())
        min->PlayAnim(false);
}

void GameParentController::hideSwitchPopupExternally() {
    SwitchPopupScript* popup = getSwitchPopup();
    if (!popup)
        return;
    popup->hidePopup();
    popup->HidepopupExternal_tracking();
}

// ---------------------------------------------------------------- tracking texts

std::string GameParentController::chipsText() {
    // Empty text, not "0", when no account message is stored, so tracking can tell an unknown
    // balance from an empty one.
    if (auto account = GameData::instance().getSocketMessage<CommonMessage::AccountDetailResponse>())
        return std::to_string(account->chipsStck);
    return "";
}

std::string GameParentController::gameWord(int32_t gameId) {
    switch (gameId) {
        case 1:
            return "TeenPatti";
        case 2:
            return "Rummy";
        case 3:
            return "Poker";
        default:
            return "";
    }
}

// Joins table id and game number: table 5012 with game number 88 gives "5012_88". tableGameIdTag
// has the same form but ends in the game id, as in "5012_3".
std::string GameParentController::tableGameNumberTag() const {
    return std::to_string(GameData::instance().currTableID()) + "_" + std::to_string(getGameNumber());
}

std::string GameParentController::tableGameIdTag() const {
    return std::to_string(GameData::instance().currTableID()) + "_" +
           std::to_string(GameData::instance().gameId);
}

// ---------------------------------------------------------------- mega bonus

void GameParentController::senFindMeAGameFromMegaBonus() {
    // Searches by game alone, with template 0 and the mega bonus mark set. Without stored details
    // no request goes out.
    if (auto details = GameData::instance().getSocketMessage<CommonMessage::MegaBonusDetails>())
        findGame(details->gid, 0, false, 0, true);
}

// Takes the view from WidgetRoles and hides it first, so nothing from an earlier table remains. It
// appears only when the stored bonus is for the game being played. Until this has run, the other
// bonus methods find no view and skip it.
void GameParentController::showMegaBonusView() {
    megaBonusView_ = widgets().megaBonusView.get();
    megaBonusView_->hide();
    const auto details = GameData::instance().getSocketMessage<CommonMessage::MegaBonusDetails>();
    if (details && details->gid == GameData::instance().gameId) {
        // Shown first: a challenge already run out hides the view again as it fills.
        megaBonusView_->show();
        megaBonusView_->setData(*details);
    }
}

// Only x and y are used, with z set to 0. A view may have no node, and then there is nothing to
// place.
void GameParentController::placeMegaBonusView(engine::Vec2 centre) {
    if (megaBonusView_)
        if (engine::Node* node = megaBonusView_->node())
            node->setLocalPosition({centre.x, centre.y, 0});
}

void GameParentController::onAppResume(int64_t pauseTime) {
    ParentController::onAppResume(pauseTime);
    // The view is told of the resume only while the mega bonus is enabled; the base class handles
    // every resume.
    if (GameData::instance().isMegaBonusEnabled && megaBonusView_)
        megaBonusView_->OnAppResume();
}

// Updates the view while time remains, then decides separately on the reminder popup. Nothing
// happens while the feature is off.
void GameParentController::megaBonusDetailsHandler(const CommonMessage::MegaBonusDetails& details) {
    if (!GameData::instance().isMegaBonusEnabled)
        return;
    if (megaBonusTimeLeft() > 0 && megaBonusView_) {
        megaBonusView_->show();
        megaBonusView_->setData(details);
    }
    // The popup appears once the time left falls below intermediateTime. The flag in local storage
    // stops it from opening again with each later details message.
    if (megaBonusTimeLeft() < intermediateTime() &&
        !LS::getBooleanValue(NameConstants::IS_MEGA_BONUS_INTERMEDIATE_SHOWN)) {
        showMegaBonusPopUp();
        LS::storeLocally(NameConstants::IS_MEGA_BONUS_INTERMEDIATE_SHOWN, true);
    }
}

void GameParentController::megaBonusClaimResponseHandler(
    const CommonMessage::MegaBonusClaimResponse& response) {
    shell::LobbyPopupRoles::instance().showMegaBonusGotBonus(response.gid, response.rewardAmt);
    if (megaBonusView_)
        megaBonusView_->hide();
    // The claimed bonus is dropped from the stored messages, so showMegaBonusView on the next
    // table does not bring it back.
    GameData::instance().removeSocketMessage<CommonMessage::MegaBonusDetails>();
}

// ---------------------------------------------------------------- contextual deal

void GameParentController::handleContextualdeal(const CommonMessage::DealContextConfig& dealContextConfig) {
    takeContextualDeal(dealContextConfig);
}

// Leaves the decision to the base class and tells it whether this table has a deal widget ready.
// handleContextualdeal takes the same path and ignores the result.
bool GameParentController::takeContextualDeal(const CommonMessage::DealContextConfig& dealContextConfig) {
    return ParentController::takeContextualDeal(dealContextConfig, contextualDealScript_ != nullptr);
}

void GameParentController::showDealForThisTable(const CommonMessage::DealContextConfig& dealContextConfig) {
    const GameData& data = GameData::instance();
    // A deal for another game or another table is ignored; both ids have to match.
    if (dealContextConfig.gid != data.gameId || dealContextConfig.receiverID != data.currTableID())
        return;
    // The widget is set up on demand if the deal comes before Init has done so.
    if (!contextualDealScript_)
        initContextualDeal();
    if (contextualDealScript_)
        contextualDealScript_->setData(dealContextConfig);
}

// ---------------------------------------------------------------- chat

// A table whose players do not chat (twenty-nine) has no seat to show a line on and no texts.
bool GameParentController::showChatOnSeat(int64_t /*playerId*/, const std::string& /*text*/) {
    return false;
}

// An empty text means the key is unknown, and showChatMessage then falls back to the text it
// already has.
std::string GameParentController::quickChatText(std::string_view /*key*/) const {
    return "";
}

// Shows a line only when it is meant for the current table. The text is chosen in order: the
// quick-chat text for messageName, then the one for the predefined message id, then the text sent.
void GameParentController::showChatMessage(const CommonMessage::ChatResponse& chatResponse) {
    if (chatResponse.receiverID == GameData::instance().currTableID()) {
        std::string tag = "Custom";
        std::string chatText = chatResponse.chatText.value_or("");
        if (chatResponse.messageId > 0)
            if (const auto list = ChatWindowScript::getPredefinedMsgList())
                for (const auto& entry : *list)
                    if (entry && entry->msgId == chatResponse.messageId) {
                        // A known predefined message is tracked by number, so id 7 gives "Pre_7";
                        // free text and unknown ids stay "Custom".
                        tag = "Pre_" + std::to_string(chatResponse.messageId);
                        // The sent text is replaced only if the game has its own wording for the
                        // entry.
                        if (std::string text = quickChatText(entry->msgName.value_or("")); !text.empty())
                            chatText = std::move(text);
                        break;
                    }
        const int32_t gid = GameData::instance().gameId;
        services().track({tableGameNumberTag(), "", tag, gid == 3 ? "Poker_ChatRecieved" : "ChatRecieved",
                          std::to_string(chatResponse.playerID)});
        const std::string key = chatResponse.messageName.value_or("");
        std::string text = key.empty() ? std::string() : quickChatText(key);
        if (text.empty())
            text = chatText;
        // Another player's text: plain, one line, cut to the bubble's length.
        showChatOnSeat(chatResponse.playerID, ChatText::shownLine(text));
    }
    // The sound depends on the sender alone: the player's own messages are silent and it lies
    // outside the table check above.
    if (chatResponse.playerID != shell::UserData::instance().playerID)
        if (shell::AudioPlayer* player = shell::AudioPlayer::instance())
            player->playSound(shell::AudioPlayer::NOTIFICATION, 0);
}

}  // namespace table
